/*
 * Opens the features' windows on behalf of code that knows them only through the WindowOpeners
 * interface. Most openers build a window, hand it its data and show it, so the data is in place
 * before the first paint. The download tip and the network test reuse a window that is already
 * open, while the batch commodity openers pass straight on to CMBatchOpeners. Modal dialogs block
 * the caller until they are closed; the others return at once.
 */
#include "FrameWindowOpeners.h"

#include "settings/AboutToraviDlg.h"
#include "settings/AboutToraviWindow.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/ProxySetWidget.h"
#include "settings/SystemsetWindow.h"

#include "appcenter/AuthorizationFailedWidget.h"
#include "appcenter/AuthorizationWindow.h"
#include "commodity/batch/CMBatchOpeners.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/importexport/CMRewriteFilePromptWindow.h"
#include "commodity/importexport/CommodityExportWindow.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/SuspensionWindow.h"
#include "message/MessageCenterWindow.h"
#include "message/MsgCenterSubWindow.h"
#include "netdiag/TestNetDlg.h"
#include "services/WindowManager.h"
#include "trade/manager/fullDownloadBackgroudWidget.h"
#include "web/DoanloadpopWIndow.h"

#include <QPointer>

void FrameWindowOpeners::install()
{
    WindowManager::getInstance()->setOpeners(new FrameWindowOpeners);
}

// One tip window gathers the downloads: an open one is found by its registered name and takes the
// new item, otherwise a window is made for it.
void FrameWindowOpeners::openDownloadTipWindow(const DownloadItemInfo_t &item)
{
    QWidget *registered
        = WindowManager::getInstance()->findWindowName(QStringLiteral("DOANLOADPOPWINDOW"));
    // The cast gives null both when nothing is registered under the name and when the registered
    // widget has another type; both lead to a new window below.
    if (auto *open = qobject_cast<DoanloadpopWIndow *>(registered)) {
        open->onNewDownloadItem(item);
        open->reStartWindowPosAnimation();
        open->show();
        open->raise();
        return;
    }
    auto *window = new DoanloadpopWIndow;
    window->onNewDownloadItem(item);
    window->startWindowPosAnimation();
    window->show();
}

void FrameWindowOpeners::openMessageCenterWindow()
{
    WindowManager::raiseWindow(new MessageCenterWindow(QStringLiteral("MessageCenterWindow")));
}

void FrameWindowOpeners::openMessageSubscriptionWindow()
{
    WindowManager::raiseWindow(new MsgCenterSubWindow(QStringLiteral("MsgCenterSubWindow")));
}

// The request key goes in through setRequestUrl before the window is shown; the name only goes to
// the constructor.
void FrameWindowOpeners::openAuthorizationWindow(const QString &name, const QString &requestKey)
{
    auto *window = new AuthorizationWindow(name, nullptr);
    window->setRequestUrl(requestKey);
    window->show();
}

void FrameWindowOpeners::openAuthorizationFailedWindow(const QString &name,
                                                       const QString &url,
                                                       const QString &errorText)
{
    auto *window = new AuthorizationFailedWidget(name, nullptr);
    window->setRequestUrl(url);
    window->setErrorMsgText(errorText);
    window->show();
}

void FrameWindowOpeners::openCommodityTmplateTipsWindow(QObject *receiver,
                                                        const QList<mainCommidityStr> &items)
{
    CMBatchOpeners::openFreightTemplate(receiver, items);
}

void FrameWindowOpeners::openCommodityClassifyTipsWindow(QObject *receiver,
                                                         const QList<mainCommidityStr> &items)
{
    CMBatchOpeners::openShopCategory(receiver, items);
}

void FrameWindowOpeners::openCommodityInventoryyTipsWindow(QObject *receiver,
                                                           const QList<mainCommidityStr> &items)
{
    CMBatchOpeners::openInventory(receiver, items);
}

void FrameWindowOpeners::openCommoditySaleStatusTipsWindow(QObject *receiver,
                                                           const QList<mainCommidityStr> &items)
{
    CMBatchOpeners::openSaleStatus(receiver, items);
}

void FrameWindowOpeners::openCommodityImportWindow()
{
    auto *window = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
    window->show();
}

// Without a parent the window keeps its own size and place.
void FrameWindowOpeners::openCommodityExportWindow(QWidget *parent)
{
    auto *window = new CommodityExportWindow(parent);
    // rect() is in the parent's own coordinates: a parent of 800 by 600 gives the geometry 0, 0,
    // 800, 600, wherever that parent stands on the screen.
    if (parent)
        window->setGeometry(parent->rect());
    window->show();
}

void FrameWindowOpeners::openCommoditySuspensionWindow(const QString &name,
                                                       bool isImport,
                                                       int result,
                                                       const QString &filePath)
{
    auto *notice = new SuspensionWindow(name);
    // The file path is handed over for an export only, and before the window type is set; for an
    // import the argument is ignored.
    if (!isImport)
        notice->setFilePath(filePath);
    notice->setWindowType(isImport, result);
    notice->show();
}

void FrameWindowOpeners::openCmRewriteFilePromptWindow()
{
    auto *prompt = new CMRewriteFilePromptWindow(QStringLiteral("CmRewriteFilePromptWindow"));
    prompt->show();
}

void FrameWindowOpeners::openNetTestWindow()
{
    // The guarded pointer outlives the call and turns null by itself when the dialog is deleted,
    // so the next call after that builds a new dialog.
    static QPointer<TestNetDlg> running;
    if (running) {
        WindowManager::raiseWindow(running);
        return;
    }
    // Deleted only once its own modal loop has returned.
    auto *dialog = new TestNetDlg;
    // Stored before exec(), which returns only when the dialog is closed. Its nested event loop
    // can bring a second request here, and that one must find the running dialog and raise it
    // rather than start another.
    running = dialog;
    dialog->exec();
    delete dialog;
}

void FrameWindowOpeners::openSystemSetWindow()
{
    auto *window = new SystemsetWindow(QStringLiteral("SystemSetWindow"), nullptr);
    window->show();
}

void FrameWindowOpeners::openProxySetWindow()
{
    auto *dialog = new ProxySetWidget(nullptr);
    // Confirm and cancel both just close the dialog here. It has no parent, so the delete-on-close
    // attribute below is what frees it.
    QObject::connect(dialog, &ProxySetWidget::signalokBtnClicked, dialog, &QWidget::close);
    QObject::connect(dialog, &ProxySetWidget::signalCancelBtnClicked, dialog, &QWidget::close);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("代理设置"));
    dialog->setFixedSize(372, 400);
    dialog->show();
}

void FrameWindowOpeners::openCheckUpdateWindow()
{
    // Modal, and deleted only once its own loop has returned.
    BasicWindow::execAndRead(new CheckUpdateWindow(nullptr), -1);
}

void FrameWindowOpeners::openAboutToraviWindow()
{
    BasicWindow::execAndRead(new AboutToraviWindow(nullptr), -1);
}

void FrameWindowOpeners::openAboutToraviDlg(const QString &v_num, const QString &url)
{
    // Deleted only once its own loop has returned; its closeWindow asks nothing of us here.
    auto *dialog = new AboutToraviDlg(nullptr);
    // Must come before exec(), which does not return until the user is done with the dialog.
    dialog->setVersionInfo(v_num, url);
    dialog->exec();
    delete dialog;
}

void FrameWindowOpeners::openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel)
{
    fullDownloadBackgroudWidget::open(parent, hideCancel);
}

void FrameWindowOpeners::openCommodityChoosePhotoWindow()
{
    auto *picker = new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhotoWindow"));
    // Opened on its own, nobody reads its answer: closing it ends it.
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->show();
}
