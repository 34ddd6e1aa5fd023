#ifndef CUSTOMLOGWIDGET_H
#define CUSTOMLOGWIDGET_H

#include <QWidget>

// The password page of the legacy login; it draws the lines under its input rows.
class CustomLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomLogWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // CUSTOMLOGWIDGET_H
