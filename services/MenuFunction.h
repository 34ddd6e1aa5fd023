#ifndef MENUFUNCTION_H
#define MENUFUNCTION_H

#include <QMap>
#include <QObject>
#include <QString>

class QWidget;
class mac_FunctionBtn;

// Lets the application menu, the instance link and the Dock menu act on the top windows without
// holding them: windows register by type (0 login window, 1 main window, 2 message center) and
// connect to the command signals.
class MenuFunction : public QObject
{
    Q_OBJECT
public:
    enum WindowType { TypeLogin = 0, TypeWorkbench = 1, TypeMessageCenter = 2 };

    static MenuFunction *getInstance();

    // The menu's window commands for the title-bar buttons of the login window and of the
    // workbench (whose full-screen button makes the workbench full screen).
    static void connectLoginStrip(mac_FunctionBtn *strip);
    static void connectWorkbenchStrip(mac_FunctionBtn *strip);

    // Replaces an earlier window of that type; the entry goes when the window is destroyed.
    void setActiveWindowObject(int windowType, QWidget *obj);
    QWidget *activeWindowObject(int windowType) const { return m_windows.value(windowType); }
    // Brings the message center, else the main window, else the login window to the front.
    void activeClient();
    // Asks a visible, not minimised main window to come to the front.
    void activeWorkbench();
    // Full screen when true, maximised when false; nothing without a registered main window.
    void setWorkbenchFullScreen(bool full_screen);
    bool workbenchFullScreen();
    // Starts a further instance of the program for another account.
    void creatNewClient();

    // The program creatNewClient starts; our own executable unless set.
    static void setNewClientProgram(const QString &path);

public slots:
    // Shows a version query's answer in the older about dialog; nothing connects it yet.
    void versionInfo(QString v_num, QString url);

signals:
    void signalActiveWorkbenchWindow();
    void signalCloseLoginWindow();
    void signalNextTab();
    void signalLastTab();
    void signalCloseTab();
    void signalWorkbenchZoom();
    void signalChangeAccount();
    // The application menu's quit: the main window ends the program as the tray's quit does.
    void signalQuitApplication();
    void signalFullScreenChanged(bool fullScreen);
    void signalWorkbrnchMin();
    void signalCloseWorkbenchWindow();
    void signalActiveWindowObject(int windowType, QWidget *obj);

private:
    MenuFunction();

    static void bringForward(QWidget *window);

    QMap<int, QWidget *> m_windows;
};

#endif // MENUFUNCTION_H
