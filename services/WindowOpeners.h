#ifndef WINDOWOPENERS_H
#define WINDOWOPENERS_H

#include <QList>
#include <QString>

class QObject;
class QWidget;
struct DownloadItemInfo_t;
struct mainCommidityStr;

// The windows the window manager opens for the features belong to the features themselves: the
// window manager sits below them and cannot build them. The shell, which stands above them all,
// installs an implementation at start-up (WindowManager::setOpeners).
class WindowOpeners
{
public:
    virtual ~WindowOpeners() = default;

    virtual void openDownloadTipWindow(const DownloadItemInfo_t &item) = 0;
    virtual void openMessageCenterWindow() = 0;
    virtual void openMessageSubscriptionWindow() = 0;
    // The window registers under name.
    virtual void openAuthorizationWindow(const QString &name, const QString &requestKey) = 0;
    virtual void
    openAuthorizationFailedWindow(const QString &name, const QString &url, const QString &errorText)
        = 0;
    virtual void openCommodityTmplateTipsWindow(QObject *receiver,
                                                const QList<mainCommidityStr> &items)
        = 0;
    virtual void openCommodityClassifyTipsWindow(QObject *receiver,
                                                 const QList<mainCommidityStr> &items)
        = 0;
    virtual void openCommodityInventoryyTipsWindow(QObject *receiver,
                                                   const QList<mainCommidityStr> &items)
        = 0;
    virtual void openCommoditySaleStatusTipsWindow(QObject *receiver,
                                                   const QList<mainCommidityStr> &items)
        = 0;
    virtual void openCommodityImportWindow() = 0;
    virtual void openCommodityExportWindow(QWidget *parent) = 0;
    // The notice registers under name.
    virtual void openCommoditySuspensionWindow(const QString &name,
                                               bool isImport,
                                               int result,
                                               const QString &filePath)
        = 0;
    virtual void openCmRewriteFilePromptWindow() = 0;
    virtual void openNetTestWindow() = 0;
    // The settings windows; the window manager has already looked for an open one.
    virtual void openSystemSetWindow() = 0;
    virtual void openProxySetWindow() = 0;
    virtual void openCheckUpdateWindow() = 0;
    virtual void openAboutToraviWindow() = 0;
    // The older about dialog, run modally with the version a query found.
    virtual void openAboutToraviDlg(const QString &v_num, const QString &url) = 0;
    // The full order download over the trade manager page.
    virtual void openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel) = 0;
    // The picture picker, as a window of its own; the window manager has looked for an open one.
    virtual void openCommodityChoosePhotoWindow() = 0;
};

#endif // WINDOWOPENERS_H
