#ifndef QCLICKWIDGET_H
#define QCLICKWIDGET_H

#include <QWidget>

// A plain surface that turns a left-button press into a click.
class QClickWidget : public QWidget
{
    Q_OBJECT
public:
    explicit QClickWidget(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif // QCLICKWIDGET_H
