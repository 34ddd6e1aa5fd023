#ifndef QCLICKLABEL_H
#define QCLICKLABEL_H

#include <QLabel>

// A label that reports a press of the left mouse button.
class QClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif // QCLICKLABEL_H
