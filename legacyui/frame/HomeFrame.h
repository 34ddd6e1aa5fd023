#ifndef HOMEFRAME_H
#define HOMEFRAME_H

#include "app/CommonMethod.h"
#include "mainframe/tabOpFlag.h"

#include <QPoint>
#include <QPointer>
#include <QWebEnginePage>
#include <QWidget>

class CommonPageWidget;
class FloatingWidget;
class HomeBottomWidget;
class LeftToolWidget;
class LoginSettingDlg;
class MireloPlungin;
class NewHeadWidget;
class OperationWidget;
class QLabel;
class QStackedWidget;
class QTimer;
class QWebEngineView;
class RightToolWidget;
class SearchWidget;
class TabWidget;
class TrayManagement;
class homepageLink;
class skinManageWindow;
class webDownloadRecord;

// The other front end's workbench window: title row (shop name, tab strip, window buttons),
// tool row (navigation, search, entry buttons), the page stack (home page and page container),
// the shop avatar and the bottom bar. Tabs and pages always stay in step. Quitting ends the
// event loop with 3, changing the account with 2.
class HomeFrame : public QWidget
{
    Q_OBJECT
public:
    enum { ExitQuit = 3, ExitChangeAccount = 2 };

    explicit HomeFrame(QWidget *parent = nullptr);
    ~HomeFrame() override;

    void adjustSubelement(const QSize &size);
    void initFloatWidget();
    void initDataApi();
    webDownloadRecord *initWeb();
    void initPos();
    void initBasicProperty();
    void setWebAttribute();
    void connectWebInfo(QWebEngineView *view);
    void addPage(const int &kind, const QString &text);
    void storeExitData();
    void initMirelo();

    int exitCode() const { return m_exitCode; }
    TrayManagement *tray() const { return m_tray; }
    QWidget *homePage() const { return m_homePage; }
    homepageLink *homeLink() const { return m_homeLink; }
    CommonPageWidget *pageContainer() const { return m_container; }
    FloatingWidget *floatingWidget() const;
    // The open settings window and skin window; null when none is open.
    LoginSettingDlg *settingDialog() const;
    skinManageWindow *skinWindow() const;
    QTimer *maximiseTimer() const { return m_maximiseTimer; }
    // The process-wide three-hour version check; it outlives every frame.
    static QTimer *versionTimer();

public slots:
    void needShow();
    void onShowFloatWidget();
    void skinSetting();
    void systermSetting(int index = 0);
    void setShopname(QString new_name);
    void freshStyle(QString backfroud_color);
    void queryVersion();
    void setFloatMsgNum(int msg_type, QString msg_num);

    void addTabPage(pageType page_type, QString text);
    void refreshMsg(int cur_index = 0,
                    int tab_type = 0,
                    QWebEnginePage::WebAction web_act = QWebEnginePage::NoWebAction);
    void backMsg();
    void forwardMsg();
    bool tabClose(int index);
    void setCurrentPage(int new_index);
    void tabOp(HomeFrameDataStr::tabOpFlag op, int index = 0);

    void exitSysterm();
    void changeAccount();
    void exitProcessConfirm(int exit_code);
    int exitHint(QString ExitStatus, QString OperationHint);
    void exitProcess(int exit_code);
    void clearData();
    void closeMirelo();
    void mqReponse(QString ExitStatus, QString OperationHint);
    void mireloInform(int msg_type, int msg_number, QString trayicon_flashing);
    void needMirelo();

signals:
    void netStatus(bool new_status);
    void refreshCommonAppList();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void init();
    void initDefaultStyle();
    void initElements();
    void initTray();
    void initPageFrame();
    void initEleConnection();
    void checkVersion();
    bool inDragArea(const QPoint &globalPos) const;
    void refreshActive(int activeIndex);
    void onNewWeb(QWebEngineView *view);
    bool newWebAllowed();
    // Shows a refusal's message; false when there is none.
    bool refused(const QString &text);

    // the form
    QWidget *m_title = nullptr;
    QLabel *m_shopName = nullptr;
    TabWidget *m_tabs = nullptr;
    OperationWidget *m_op = nullptr;
    QWidget *m_tool = nullptr;
    LeftToolWidget *m_leftTools = nullptr;
    SearchWidget *m_search = nullptr;
    RightToolWidget *m_rightEntry = nullptr;
    QStackedWidget *m_stack = nullptr;
    NewHeadWidget *m_head = nullptr;
    HomeBottomWidget *m_bottom = nullptr;

    QPoint m_dragStart;
    TrayManagement *m_tray = nullptr;
    QWidget *m_homePage = nullptr;
    homepageLink *m_homeLink = nullptr;
    CommonPageWidget *m_container = nullptr;
    QPointer<FloatingWidget> m_floatWidget;
    QPointer<LoginSettingDlg> m_settingDlg;
    // Stays empty here: nothing in this frame hands it over.
    MireloPlungin *m_mirelo = nullptr;
    QObject *m_mireloLauncher = nullptr;
    QPointer<skinManageWindow> m_skinWindow;
    int m_exitCode = 0;
    bool m_moving = false;
    bool m_exited = false;
    QTimer *m_maximiseTimer = nullptr;
};

#endif // HOMEFRAME_H
