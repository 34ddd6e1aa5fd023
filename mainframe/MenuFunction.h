#ifndef MENUFUNCTION_H
#define MENUFUNCTION_H

#include <QMap>
#include <QObject>

class QWidget;

// Lets the application menu act on the top windows without holding them: windows register by
// type (0 login window, 1 main window, 2 message center) and connect to the command signals.
class MenuFunction : public QObject
{
    Q_OBJECT
public:
    static MenuFunction *getInstance();

    void setActiveWindowObject(int windowType, QWidget *obj);
    // Full screen when true, maximised when false; nothing without a registered main window.
    void setWorkbenchFullScreen(bool full_screen);

signals:
    void signalCloseLoginWindow();
    void signalWorkbenchZoom();
    void signalWorkbrnchMin();

private:
    MenuFunction();

    QMap<int, QWidget *> m_windows;
};

#endif // MENUFUNCTION_H
