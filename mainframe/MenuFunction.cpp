/*
 * Keeps one process-wide table from window type number to live widget, and uses it to switch the
 * registered main window between full screen and maximised.
 */
#include "MenuFunction.h"

#include <QDebug>
#include <QWidget>

namespace {
const int kMainWindow = 1;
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
    // The table holds bare pointers, so an entry must go with its widget, or a later lookup would
    // reach a deleted window.
    connect(obj, &QObject::destroyed, this, [this, windowType, obj] {
        // A newer window of the same type may have taken the entry meanwhile.
        if (m_windows.value(windowType) == obj)
            m_windows.remove(windowType);
    });
}

void MenuFunction::setWorkbenchFullScreen(bool full_screen)
{
    QWidget *mainWindow = m_windows.value(kMainWindow);
    if (!mainWindow)
        return;
    if (full_screen)
        mainWindow->showFullScreen();
    else
        mainWindow->showMaximized();
}
