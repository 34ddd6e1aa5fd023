#ifndef MACFRAME_H
#define MACFRAME_H

#include "app/CommonMethod.h"
#include "tabOpFlag.h"

#include <QPoint>
#include <QPointer>

#include <QWebEnginePage>
#include <QWidget>
#include <functional>

class CommonPageWidget;
class HomeBottomWidget;
class LeftToolWidgetNew;
class LoginSettingDlg;
class QMenuBar;
class QStackedWidget;
class QShortcut;
class QTimer;
class QWebEngineView;
class SearchWidgetNew;
class TabWidget;
class TitleToolWidget;
class TrayManagement;
class homepageLink;
class mac_FunctionBtn;
class skinManageWindow;

// The workbench window after login: title row with the window buttons, tab strip and tools, the
// tool row, the page stack (home page and page container) and the bottom bar. It keeps tabs and
// pages in step and runs the two ways out: quit (1) and change account (2).
class MacFrame : public QWidget
{
    Q_OBJECT
public:
    explicit MacFrame(QWidget *parent = nullptr);
    ~MacFrame() override;

    bool titleHotCheck(QMouseEvent *event);
    int exitCode() const { return m_exitCode; }

    QWidget *titleWidget() const { return m_title; }
    QWidget *toolWidget() const { return m_tool; }
    mac_FunctionBtn *functionButtons() const { return m_op; }
    TabWidget *tabWidget() const { return m_tabs; }
    TitleToolWidget *rightTools() const { return m_rightTools; }
    LeftToolWidgetNew *leftTools() const { return m_leftTools; }
    HomeBottomWidget *bottomWidget() const { return m_bottom; }
    QStackedWidget *pageStack() const { return m_stack; }
    QWidget *homePage() const { return m_homePage; }
    homepageLink *homeLink() const { return m_homeLink; }
    CommonPageWidget *pageContainer() const { return m_container; }
    TrayManagement *tray() const { return m_tray; }
    QTimer *versionTimer() const { return m_versionTimer; }
    QTimer *maximiseTimer() const { return m_maximiseTimer; }
    // While full screen: shows the window buttons while the pointer is on the title row.
    QTimer *topEdgeWatch() const { return m_topEdgeWatch; }
    // The open settings dialog and skin chooser; null when none is open.
    LoginSettingDlg *settingDialog() const;
    skinManageWindow *skinWindow() const;
    // Replaces the exit question (tests answer it without a dialog).
    void setExitQuestion(std::function<int(const QString &)> question);

    void addPage(const int &kind, const QString &text);
    // Puts the application menus into the title row, right of the window buttons.
    void setApplicationMenu(QMenuBar *bar);

public slots:
    void needShow();
    void systermSetting(int index = 0);
    void skinSetting();
    void freshStyle(QString backfroud_color);
    void addTabPage(pageType page_type, QString text);
    void refreshMsg(int cur_index = 0,
                    int tab_type = 0,
                    QWebEnginePage::WebAction web_act = QWebEnginePage::NoWebAction);
    bool tabClose(int index);
    void backMsg();
    void forwardMsg();
    void setCurrentPage(int new_index);
    void tabOp(HomeFrameDataStr::tabOpFlag op, int index = 0);
    void changeAccount();
    void exitSysterm();
    int exitHint(QString ExitStatus, QString OperationHint);
    void exitProcessConfirm(int exit_code);
    void exitProcess(int exit_code);
    void clearData();
    void queryVersion();

signals:
    void netStatus(bool new_status);
    void refreshCommonAppList();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void initPos();
    void initElements();
    void initTray();
    void initPageFrame();
    void initEleConnection();
    void adjustSubelement(const QSize &size);
    void checkVersion();
    void refreshActive(int activeIndex);
    void connectWebInfo(QWebEngineView *view);
    void onNewWeb(QWebEngineView *view);
    void storeExitData();
    // Shows a refusal's message; false when there is none.
    bool refused(const QString &text);
    bool newWebAllowed();
    void fullScreenChanged(bool fullScreen);
    void showButtonsAtTheTop();

    QWidget *m_title = nullptr;
    mac_FunctionBtn *m_op = nullptr;
    TabWidget *m_tabs = nullptr;
    TitleToolWidget *m_rightTools = nullptr;
    QWidget *m_tool = nullptr;
    LeftToolWidgetNew *m_leftTools = nullptr;
    SearchWidgetNew *m_search = nullptr;
    HomeBottomWidget *m_bottom = nullptr;
    QStackedWidget *m_stack = nullptr;

    QPoint m_lastMousePos;
    TrayManagement *m_tray = nullptr;
    QWidget *m_homePage = nullptr;
    homepageLink *m_homeLink = nullptr;
    CommonPageWidget *m_container = nullptr;
    int m_exitCode = 0;
    bool m_quit = false;
    bool m_dragging = false;
    int m_previousState = Qt::WindowMaximized;
    bool m_exited = false;
    QTimer *m_versionTimer = nullptr;
    QTimer *m_topEdgeWatch = nullptr;
    QShortcut *m_leaveFullScreen = nullptr;
    QTimer *m_maximiseTimer = nullptr;
    std::function<int(const QString &)> m_exitQuestion;
    QPointer<LoginSettingDlg> m_settingDlg;
    QPointer<skinManageWindow> m_skinWindow;
};

#endif // MACFRAME_H
