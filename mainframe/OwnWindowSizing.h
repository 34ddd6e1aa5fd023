#ifndef OWNWINDOWSIZING_H
#define OWNWINDOWSIZING_H

#include <QObject>
#include <QRect>

class QWidget;

// On a display without a window manager nobody sizes a window that asks to be maximised or
// full screen: this gives the window the screen's available area itself, and its own size back
// when it returns to normal. Under a window manager it does nothing.
class OwnWindowSizing : public QObject
{
    Q_OBJECT
public:
    explicit OwnWindowSizing(QWidget *window);

    // Whether a window manager runs on the display (always true off X11).
    static bool windowManagerRuns();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    QRect m_normalGeometry;
};

#endif // OWNWINDOWSIZING_H
