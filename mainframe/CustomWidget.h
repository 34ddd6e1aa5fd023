#ifndef CUSTOMWIDGET_H
#define CUSTOMWIDGET_H

#include <QWidget>

// Base of the title-bar parts: mouse moves travel on to the window, so it can be dragged by them.
class CustomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_passMouseMoves = true;
};

#endif // CUSTOMWIDGET_H
