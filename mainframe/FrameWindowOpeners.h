/*
 * Declares the concrete set of window openers that the window manager calls through the
 * WindowOpeners base. The overrides keep no state of their own, so replacing one set by another
 * loses nothing. Callers get no window back, since every opener returns void.
 */
#ifndef FRAMEWINDOWOPENERS_H
#define FRAMEWINDOWOPENERS_H

#include "services/WindowOpeners.h"

// The shell's openers of the features' windows, installed in the window manager at start-up.
class FrameWindowOpeners : public WindowOpeners
{
public:
    // Installs a fresh set in the window manager; calling it again is harmless.
    static void install();

    // May be called for several downloads in a row; an open tip window takes the further items.
    void openDownloadTipWindow(const DownloadItemInfo_t &item) override;
    void openMessageCenterWindow() override;
    void openMessageSubscriptionWindow() override;
    void openAuthorizationWindow(const QString &name, const QString &requestKey) override;
    void openAuthorizationFailedWindow(const QString &name,
                                       const QString &url,
                                       const QString &errorText) override;
    // The four batch openers share one shape: the receiver and the chosen goods are passed on
    // unchanged.
    void openCommodityTmplateTipsWindow(QObject *receiver,
                                        const QList<mainCommidityStr> &items) override;
    void openCommodityClassifyTipsWindow(QObject *receiver,
                                         const QList<mainCommidityStr> &items) override;
    void openCommodityInventoryyTipsWindow(QObject *receiver,
                                           const QList<mainCommidityStr> &items) override;
    void openCommoditySaleStatusTipsWindow(QObject *receiver,
                                           const QList<mainCommidityStr> &items) override;
    void openCommodityImportWindow() override;
    // The parent may be null; if given, its size is taken over.
    void openCommodityExportWindow(QWidget *parent) override;
    void openCommoditySuspensionWindow(const QString &name,
                                       bool isImport,
                                       int result,
                                       const QString &filePath) override;
    void openCmRewriteFilePromptWindow() override;
    // Blocks until the dialog closes, unless one is already running, which is then only raised.
    void openNetTestWindow() override;
    void openSystemSetWindow() override;
    void openProxySetWindow() override;
    void openCheckUpdateWindow() override;
    void openAboutToraviWindow() override;
    // Blocks the caller until the dialog is closed.
    void openAboutToraviDlg(const QString &v_num, const QString &url) override;
    void openTradeManagerFullDownloadWindow(QWidget *parent, bool hideCancel) override;
    void openCommodityChoosePhotoWindow() override;
};

#endif // FRAMEWINDOWOPENERS_H
