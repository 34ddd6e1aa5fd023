#ifndef EMPTYORDERWIDGET_H
#define EMPTYORDERWIDGET_H

#include <QWidget>

class QLabel;

// The line shown where a list of apps is empty.
class EmptyOrderWidget : public QWidget
{
    Q_OBJECT
public:
    EmptyOrderWidget(int layout, QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_link = nullptr;
};

#endif // EMPTYORDERWIDGET_H
