#ifndef OPENBOXDISPLAY_H
#define OPENBOXDISPLAY_H

#include <QPoint>
#include <QProcess>

class QWidget;

// openbox on the test's own display, for the roads that differ under a window manager: it places
// new windows its own way and takes the state of a window that is unmapped.
class OpenboxDisplay
{
public:
    OpenboxDisplay();
    ~OpenboxDisplay();
    OpenboxDisplay(const OpenboxDisplay &) = delete;
    OpenboxDisplay &operator=(const OpenboxDisplay &) = delete;

    // Started and managing the display (false without openbox, or on a display that has one).
    bool start();
    QString failure() const { return m_failure; }

    // Where the X server has the window's top-left pixel, whatever Qt was told.
    static QPoint onScreen(const QWidget *window);

private:
    QProcess m_process;
    QString m_failure;
};

#endif // OPENBOXDISPLAY_H
