#include "MenuFunction.h"

#include "LaunchForwarder.h"
#include "WindowManager.h"
#include "WindowOpeners.h"
#include "platform/DetachedLauncher.h"
#include "widgets/mac_FunctionBtn.h"

#include <QCoreApplication>
#include <QDebug>
#include <QWidget>

namespace {
QString s_newClientProgram;
}

MenuFunction::MenuFunction() = default;

MenuFunction *MenuFunction::getInstance()
{
    static MenuFunction *instance = new MenuFunction;
    return instance;
}

void MenuFunction::setActiveWindowObject(int windowType, QWidget *obj)
{
    qDebug() << "---setActiveWindowObject---" << windowType << obj;
    if (!obj)
        return;
    m_windows.insert(windowType, obj);
    connect(obj, &QObject::destroyed, this, [this, windowType, obj] {
        // A newer window of the same type may have taken the entry meanwhile.
        if (m_windows.value(windowType) == obj)
            m_windows.remove(windowType);
    });
}

void MenuFunction::bringForward(QWidget *window)
{
    // Keeps a maximised or full-screen window so; only the minimised state goes.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->activateWindow();
    window->raise();
}

void MenuFunction::activeClient()
{
    if (QWidget *messageCenter = m_windows.value(TypeMessageCenter)) {
        bringForward(messageCenter);
        return;
    }
    if (m_windows.value(TypeWorkbench)) {
        emit signalActiveWorkbenchWindow();
        return;
    }
    if (QWidget *login = m_windows.value(TypeLogin))
        bringForward(login);
}

void MenuFunction::activeWorkbench()
{
    QWidget *mainWindow = m_windows.value(TypeWorkbench);
    if (!mainWindow || mainWindow->isMinimized() || mainWindow->isHidden())
        return;
    emit signalActiveWorkbenchWindow();
}

void MenuFunction::connectLoginStrip(mac_FunctionBtn *strip)
{
    connect(getInstance(),
            &MenuFunction::signalCloseLoginWindow,
            strip,
            &mac_FunctionBtn::on_close_slot);
}

void MenuFunction::connectWorkbenchStrip(mac_FunctionBtn *strip)
{
    MenuFunction *menu = getInstance();
    connect(menu, &MenuFunction::signalWorkbenchZoom, strip, &mac_FunctionBtn::on_zoom_slot);
    connect(menu, &MenuFunction::signalWorkbrnchMin, strip, &mac_FunctionBtn::on_min_slot);
    // The green button leaves full screen as it enters it.
    connect(strip, &mac_FunctionBtn::sig_full, menu, [menu] {
        menu->setWorkbenchFullScreen(!menu->workbenchFullScreen());
    });
}

void MenuFunction::setWorkbenchFullScreen(bool full_screen)
{
    QWidget *mainWindow = m_windows.value(TypeWorkbench);
    if (!mainWindow)
        return;
    if (full_screen)
        mainWindow->showFullScreen();
    else
        mainWindow->showMaximized();
}

bool MenuFunction::workbenchFullScreen()
{
    QWidget *mainWindow = m_windows.value(TypeWorkbench);
    return mainWindow && mainWindow->isFullScreen();
}

void MenuFunction::versionInfo(QString v_num, QString url)
{
    // One answer per connection: the version service is let go before the dialog runs.
    if (QObject *service = sender())
        disconnect(service, nullptr, this, nullptr);
    if (WindowOpeners *openers = WindowManager::getInstance()->openers())
        openers->openAboutToraviDlg(v_num, url);
}

void MenuFunction::creatNewClient()
{
    const QString program = s_newClientProgram.isEmpty() ? QCoreApplication::applicationFilePath()
                                                         : s_newClientProgram;
    QString error;
    // Marked as a further instance, so it does not hand over to this one.
    if (!DetachedLauncher::start(program, {LaunchForwarder::newInstanceArgument()}, &error))
        qDebug() << "MenuFunction::creatNewClient:" << error;
}

void MenuFunction::setNewClientProgram(const QString &path)
{
    s_newClientProgram = path;
}
