/*
 * Declares the modal notice that UpdateVersion builds for one offer: setUpdateHint must run before
 * it is shown, and the button slots answer through customOperation.
 */
#ifndef UPDATETIPWINDOW_H
#define UPDATETIPWINDOW_H

#include "UpdateVersion.h"

#include "widgets/BasicWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QUrl;
class mac_FunctionBtn;

// The update notice: the offered version and its notes, "一键升级", and a postponement.
class UpdateTipWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit UpdateTipWindow(QWidget *parent = nullptr);

    void setUpdateHint(const UpdateParamStr_t &offer, int forced, bool afterLogin);
    QString formatHintText(const UpdateParamStr_t &offer, const QString &url);
    // Static, so a postponement can be stored after the window has closed.
    static void writeUpdateInfo(const QString &version, bool noTip);
    // Where a merchant downloads the installer by hand.
    static QString downloadSite();

signals:
    // 1 starts the update, 0 postpones it; 0 is sent only when m_afterLogin is set.
    void customOperation(int op);

public slots:
    void onUpdateBtnClicked();
    void onStopUpdateBtnClicked();
    void onCloseBtnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onAnchorClicked(const QUrl &url);

    QString m_version;
    bool m_afterLogin = false;
    // Only the value 1 counts as forced.
    int m_forced = 0;
    QLabel *m_versionLabel = nullptr;
    QTextBrowser *m_text = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    mac_FunctionBtn *m_strip = nullptr;
    QWidget *m_tipWidget = nullptr;
    QCheckBox *m_checkBox = nullptr;
};

#endif // UPDATETIPWINDOW_H
