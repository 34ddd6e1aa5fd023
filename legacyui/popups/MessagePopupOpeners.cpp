/*
 * Shows pushed messages in two kinds of pop-up and registers both openers with the window manager.
 * Each opener first looks its window up by name, feeds the message to an open one, and otherwise
 * creates and shows a new one.
 */
#include "legacyui/popups/MessagePopupOpeners.h"

#include "legacyui/popups/MessageTaskwindow.h"
#include "legacyui/popups/MessageTrayWindow.h"
#include "services/WindowManager.h"

namespace MessagePopupOpeners {

void install()
{
    WindowManager::getInstance()->setMessagePopupOpeners(&openTrayPopupWindow,
                                                         &openTaskPopupWindow);
}

void openTrayPopupWindow(const QJsonObject &message)
{
    const QString name = QStringLiteral("MessageTrayWindow");
    // The cast gives null both when no window has this name and when it belongs to another type;
    // either way a new window is made.
    if (auto *window
        = qobject_cast<MessageTrayWindow *>(WindowManager::getInstance()->findWindowName(name))) {
        window->SetWindowData(message);
        window->setCurrentPage(1);
        window->playPopMsgVideo();
        window->DisplayBodyDataWidget(message);
        return;
    }
    auto *window = new MessageTrayWindow(name);
    window->SetWindowData(message);
    window->DisplayBodyDataWidget(message);
    window->playPopMsgVideo();
    window->show();
}

void openTaskPopupWindow(const QJsonObject &message)
{
    const QString name = QStringLiteral("MessageTaskWindow");
    if (auto *window
        = qobject_cast<MessageTaskwindow *>(WindowManager::getInstance()->findWindowName(name))) {
        window->SetTaskPopWidData(message);
        // An open window gets its groups unfolded but keeps the message being read.
        window->expandTreeRootIndex();
        window->playPopMsgVideo();
        return;
    }
    auto *window = new MessageTaskwindow(name);
    window->SetTaskPopWidData(message);
    // Must follow SetTaskPopWidData, because it selects the first message in the model.
    window->setDefaultIndex();
    window->playPopMsgVideo();
    window->show();
}

} // namespace MessagePopupOpeners
