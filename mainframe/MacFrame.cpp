/*
 * Builds the frameless workbench window and runs it: a title row with buttons and tabs, a tool
 * row, a stack of pages and a bottom strip. The stack holds the home page beside a container for
 * the other pages, so tab 0 is the home page and tab n is the container's page n - 1. Menu, tray
 * and tab strip all reach the window through signals. Both ways of leaving, quitting and changing
 * the account, pass through one confirmation and one teardown that runs once.
 */
#include "MacFrame.h"

#include "AdjustSearchWidget.h"
#include "CommonPageWidget.h"
#include "CustomTab.h"
#include "CustomTabBar.h"
#include "HomeBottomWidget.h"
#include "LeftToolWidgetNew.h"
#include "OwnWindowSizing.h"
#include "PluginSet.h"
#include "SearchLineEditNew.h"
#include "SearchWidgetNew.h"
#include "TabWidget.h"
#include "TitleToolWidget.h"
#include "TrayManagement.h"
#include "WorkbenchWidgetLayerManager.h"
#include "app/CommonData.h"
#include "appcenter/AppCenterWidget.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "homepage/connectWebJs.h"
#include "homepage/homepageFactory.h"
#include "homepage/homepageLink.h"
#include "login/DatabaseAccesss.h"
#include "login/UserinfoStr.h"
#include "message/MessageModule.h"
#include "message/PushConnection.h"
#include "net/APIHepler.h"
#include "services/MenuFunction.h"
#include "services/WindowManager.h"
#include "settings/LoginSettingDlg.h"
#include "settings/UpdateVersion.h"
#include "settings/skinManageWindow.h"
#include "telemetry/DataCollection.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "web/WebEngineView.h"
#include "web/webDownloadRecord.h"
#include "widgets/QCusToolTip.h"
#include "widgets/Question.h"
#include "widgets/ToraviHintBox.h"
#include "widgets/mac_FunctionBtn.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
const int kVersionInterval = 10800000; // three hours
}

// The order matters: the form must exist before its parts are filled, and the pages before the tab
// signals are connected, since setCurrentPage uses the home page and the container at once.
MacFrame::MacFrame(QWidget *parent)
    : QWidget(parent)
{
    WindowManager::getInstance()->addWindowName(QStringLiteral("MacFrameMainWindow"), this);
    buildForm();
    // True lets a close go through; the window's own close button sets it to false first, which
    // makes closeEvent hide the window instead.
    m_quit = true;
    MenuFunction *menu = MenuFunction::getInstance();
    menu->setActiveWindowObject(MenuFunction::TypeWorkbench, this);
    connect(menu, &MenuFunction::signalActiveWorkbenchWindow, this, &MacFrame::needShow);
    connect(menu, &MenuFunction::signalChangeAccount, this, &MacFrame::changeAccount);
    connect(menu, &MenuFunction::signalQuitApplication, this, &MacFrame::exitSysterm);
    // buildForm has set the object name by now; earlier the module id would be empty.
    CommonData::getInstance()->setCurrentModuleId(objectName());
    // Without a frame the window manager draws no title bar, so moving, zooming and closing are
    // handled by the title row built here.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::OtherFocusReason);
    QWebEngineSettings *web = QWebEngineSettings::defaultSettings();
    web->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // Plugins stay off in every web view.
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    initPos();
    initElements();
    initEleConnection();
    // Runs setMaxSize once, 300 ms after construction, from the event loop rather than inside the
    // constructor.
    m_maximiseTimer = new QTimer(this);
    m_maximiseTimer->setSingleShot(true);
    m_maximiseTimer->setInterval(300);
    connect(m_maximiseTimer, &QTimer::timeout, m_op, &mac_FunctionBtn::setMaxSize);
    m_maximiseTimer->start();
    m_op->setFixedWidth(56);
    // Full screen has no title bar of the desktop's to leave it by: Escape leaves it, and the
    // window buttons come back while the pointer is on the title row.
    m_leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Enabled only during full screen, so that Escape stays free for the pages otherwise.
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QShortcut::activated, this, [] {
        MenuFunction::getInstance()->setWorkbenchFullScreen(false);
    });
    m_topEdgeWatch = new QTimer(this);
    m_topEdgeWatch->setInterval(150);
    connect(m_topEdgeWatch, &QTimer::timeout, this, &MacFrame::showButtonsAtTheTop);
    checkVersion();
    // A single shot that its own handler starts again. A check asked for through queryVersion
    // restarts it too, so the next automatic check comes three hours after that one.
    m_versionTimer = new QTimer(this);
    m_versionTimer->setSingleShot(true);
    m_versionTimer->setTimerType(Qt::CoarseTimer);
    m_versionTimer->setInterval(kVersionInterval);
    connect(m_versionTimer, &QTimer::timeout, this, [this] {
        checkVersion();
        m_versionTimer->start();
    });
    m_versionTimer->start();
}

MacFrame::~MacFrame()
{
    // The registry keeps plain pointers: a gone window must not stay findable.
    WindowManager *windows = WindowManager::getInstance();
    // Removed only while the entry is this window: another workbench may have registered under the
    // same name since.
    if (windows->findWindowName(QStringLiteral("MacFrameMainWindow")) == this)
        windows->deleteWindowName(QStringLiteral("MacFrameMainWindow"));
    // Made without a parent, so nothing else would take the settings dialog down.
    delete m_settingDlg.data();
}

// Creates the widgets and their starting geometry. The title, tool, page and bottom areas are
// placed by hand rather than by a layout, so adjustSubelement has to follow each resize; only the
// title and tool rows have layouts inside.
void MacFrame::buildForm()
{
    setObjectName(QStringLiteral("MacFrame"));
    resize(1282, 682);
    setWindowTitle(QStringLiteral("Toravi助手-工作台"));

    m_tool = new QWidget(this);
    m_tool->setObjectName(QStringLiteral("tool_widget"));
    m_tool->setGeometry(0, 36, 1280, 38);
    m_tool->setFixedHeight(38);
    m_tool->setAttribute(Qt::WA_StyledBackground);
    m_tool->setStyleSheet(QStringLiteral("QWidget#tool_widget{background: #ffffff;}"));
    auto *toolLayout = new QHBoxLayout(m_tool);
    toolLayout->setObjectName(QStringLiteral("tool_widget_horizontalLayout"));
    toolLayout->setSpacing(0);
    toolLayout->setContentsMargins(0, 0, 15, 0);
    m_leftTools = new LeftToolWidgetNew(m_tool);
    m_leftTools->setObjectName(QStringLiteral("left_tool_widget"));
    m_leftTools->setFixedSize(120, 38);
    toolLayout->addWidget(m_leftTools);
    m_search = new SearchWidgetNew(m_tool);
    m_search->setObjectName(QStringLiteral("search_widget"));
    m_search->setMinimumSize(907, 38);
    m_search->setBaseSize(907, 38);
    m_search->setMaximumSize(16777215, 38);
    toolLayout->addWidget(m_search);

    m_bottom = new HomeBottomWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottom_widget"));
    m_bottom->setGeometry(0, 649, 1278, 30);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("widgets"));
    m_stack->setGeometry(0, 74, 1280, 526);
    m_stack->setSizeIncrement(0, 0);

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("title_widget"));
    m_title->setGeometry(0, 0, 1280, 36);
    m_title->setMinimumSize(0, 36);
    m_title->setMaximumSize(16777215, 36);
    m_title->setFont(QFont(QStringLiteral("Microsoft YaHei")));
    m_title->setAttribute(Qt::WA_StyledBackground);
    m_title->setStyleSheet(
        QStringLiteral("QWidget#title_widget{ background: #eeeeee;border:0px;}\n"));
    auto *titleLayout = new QHBoxLayout(m_title);
    titleLayout->setObjectName(QStringLiteral("title_widget_horizontalLayout"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    m_op = new mac_FunctionBtn(m_title);
    m_op->setObjectName(QStringLiteral("op_widget"));
    m_op->setMaximumWidth(87);
    titleLayout->addWidget(m_op);
    m_tabs = new TabWidget(m_title);
    m_tabs->setObjectName(QStringLiteral("tab_widget"));
    m_tabs->setMinimumSize(911, 36);
    m_tabs->setMaximumSize(16777215, 36);
    const QString buttonStyle = QStringLiteral(
        "QPushButton{background-color:transparent;border:0px;}QPushButton:hover{background-color:"
        "#eeeeee;border-radius:2px;};");
    m_tabs->setStyleSheet(buttonStyle + QLatin1Char('\n'));
    titleLayout->addWidget(m_tabs);
    m_rightTools = new TitleToolWidget(m_title);
    m_rightTools->setObjectName(QStringLiteral("right_tool_widget"));
    m_rightTools->setFixedSize(195, 36);
    m_rightTools->setStyleSheet(buttonStyle);
    titleLayout->addWidget(m_rightTools);
}

// Puts the menu bar into the title row between the window buttons and the tabs. The title takes it
// over as a child; a null bar changes nothing.
void MacFrame::setApplicationMenu(QMenuBar *bar)
{
    if (!bar)
        return;
    bar->setParent(m_title);
    bar->setStyleSheet(QStringLiteral("QMenuBar{background:transparent;}"));
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The tab strip gives up the room the menus take.
    const int room = bar->sizeHint().width();
    // Menus 200 wide lower the minimum widths to 711 and 650. The floors of 300 and 230 take
    // effect once the menus need more than 611 and 620.
    m_tabs->setMinimumWidth(qMax(300, 911 - room));
    m_tabs->tabBar()->setMinimumWidth(qMax(230, 850 - room));
    static_cast<QHBoxLayout *>(m_title->layout())->insertWidget(1, bar, 0, Qt::AlignVCenter);
    bar->show();
}

void MacFrame::initPos()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area's origin counts too (a panel at the top or left moves it).
    const QRect area = screen->availableGeometry();
    // On an available area of 1920 by 1040 that starts at y 40, a window of 1282 by 682 goes to x
    // 319 and y 40 + 179 = 219.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// Fills the form in dependency order: the tray before the message module that takes its icon, and
// the page frame before the home tab that shows a page from it. Push messages, goods and orders
// are started only when a shop is located.
void MacFrame::initElements()
{
    activateWindow();
    webDownloadRecord::getInstance();
    initTray();
    connect(this, &MacFrame::netStatus, m_rightTools, &TitleToolWidget::setOnlineStatus);
    // The search box's history pop-up floats over the page stack; the placer outlives windows.
    auto *placer = new AdjustSearchWidget;
    // The stack's position is handed over as it is now, below the title and tool rows.
    placer->setDependWidget(m_stack, m_stack->pos());
    WorkbenchWidgetLayerManager::getInstance()->registManagerObj(
        WorkbenchWidgetLayerManager::WorkbenchMainWindow, placer);
    initPageFrame();
    CommonData *data = CommonData::getInstance();
    if (data->isShopLocated()) {
        PushConnection *push = PushConnection::getInstance();
        push->setConnectionInfo(QString());
        connect(
            push, &PushConnection::connectStatus, m_rightTools, &TitleToolWidget::setOnlineStatus);
        MessageModule::getInstance()->start(m_tray ? m_tray->trayIcon() : nullptr);
        // Both layers live on the logic thread; their start runs there.
        CommidityDataStore::getInstance();
        goodsApi *goods = goodsApi::getInstance();
        QMetaObject::invokeMethod(goods, [goods] { goods->getBasicData(); });
        TransactionAcess::getInstance();
        TransactioApi *orders = TransactioApi::getInstance();
        QMetaObject::invokeMethod(orders, [orders] { orders->initBase(); });
        m_rightTools->setModuleDisabled(7, false);
    } else {
        m_rightTools->setModuleDisabled(7, true);
    }
    // Added before the tab strip's signals are connected, so it is addPage that brings the home
    // page up here.
    addTabPage(PageHome, QStringLiteral("主页"));
    if (CommonMethod::getInstance()->isShopShow() && data->isShopLocated())
        APIHepler::getShopInfo();
}

// The tray's requests lead to the same methods as the menu's, so showing, changing account and
// quitting behave alike from both. Its network status is passed on as this window's own signal.
void MacFrame::initTray()
{
    m_tray = new TrayManagement(this);
    connect(m_tray, &TrayManagement::openMainWindow, this, &MacFrame::needShow);
    connect(m_tray, &TrayManagement::netStatus, this, &MacFrame::netStatus);
    connect(m_tray, &TrayManagement::changeAccount, this, &MacFrame::changeAccount);
    connect(m_tray, &TrayManagement::systermSetting, this, [this] { systermSetting(0); });
    connect(m_tray, &TrayManagement::quitSysterm, this, &MacFrame::exitSysterm);
}

// The factory fills in both the home page and the link object that refreshMsg later uses to reload
// it.
void MacFrame::initPageFrame()
{
    homepageFactory factory;
    factory.getHomepage(m_homePage, m_homeLink);
    m_stack->addWidget(m_homePage);
    m_container = new CommonPageWidget;
    m_stack->addWidget(m_container);
    connect(m_container, &CommonPageWidget::signalCreatNewWeb, this, &MacFrame::onNewWeb);
    // Lets the container ask about the limits here, because it cannot see how many tabs the strip
    // holds.
    m_container->setNewWebGuard([this] { return newWebAllowed(); });
    // The search box's pop-ups belong to the page they were opened over.
    const auto closePopups = [this] {
        m_search->lineEdit()->closePopups();
    };
    // Two stacks are watched because a page can change in either: between home and container, or
    // within the container.
    connect(m_stack, &QStackedWidget::currentChanged, this, closePopups);
    connect(m_container->stack(), &QStackedWidget::currentChanged, this, closePopups);
}

void MacFrame::initEleConnection()
{
    MenuFunction::connectWorkbenchStrip(m_op);
    m_op->setMinWidget(this);
    m_op->replacSizeZoomBtn();
    // The zoom turns the window as it is now, whatever the strip counted: the start's
    // maximising or a full screen left through the menu may have changed it meanwhile.
    connect(m_op, &mac_FunctionBtn::sig_max, this, [this] {
        // From full screen or maximised this goes back to the normal size; from the normal size it
        // maximises.
        if (isMaximized() || isFullScreen())
            showNormal();
        else
            showMaximized();
        activateWindow();
    });
    // Without a window manager the zoomed and full-screen sizes are the program's own job.
    new OwnWindowSizing(this);
    // Marks this close as a request to step aside; closeEvent puts the mark back, so it counts for
    // one close only.
    connect(m_op, &mac_FunctionBtn::sig_close, this, [this] {
        m_quit = false;
        close();
    });
    connect(m_leftTools, &LeftToolWidgetNew::backMsg, this, &MacFrame::backMsg);
    connect(m_leftTools, &LeftToolWidgetNew::forwardMsg, this, &MacFrame::forwardMsg);
    // The tab index is read at the click, so the refresh goes to the tab active at that moment.
    connect(m_leftTools, &LeftToolWidgetNew::refreshMsg, this, [this] {
        refreshActive(m_tabs->getActtiveIndex());
    });
    connect(m_tabs, &TabWidget::tabClose, this, &MacFrame::tabClose);
    connect(m_tabs, &TabWidget::tabSwitch, this, &MacFrame::setCurrentPage);
    connect(m_tabs, &TabWidget::tabOp, this, &MacFrame::tabOp);
    connect(m_rightTools, &TitleToolWidget::addTabPage, this, &MacFrame::addTabPage);
    connect(CommonMethod::getInstance(), &CommonMethod::addTabPage, this, &MacFrame::addTabPage);
}

void MacFrame::checkVersion()
{
    UpdateVersion *update = UpdateVersion::instance();
    // A query still running is left alone, so the timer and a manual check cannot start two at
    // once.
    if (!update->isQueryUpdating())
        update->queryVersion(true, true, false);
}

void MacFrame::queryVersion()
{
    checkVersion();
    m_versionTimer->start();
}

bool MacFrame::titleHotCheck(QMouseEvent *event)
{
    const QPoint local = event->globalPos() - m_title->mapToGlobal(QPoint(0, 0));
    // Both corners belong to the rectangle, hence the - 1: a title 36 high covers rows 0 to 35.
    const QRect zone(QPoint(0, 0),
                     QPoint(m_title->width() - m_op->width() - 1, m_title->height() - 1));
    return zone.contains(local);
}

void MacFrame::mousePressEvent(QMouseEvent *event)
{
    // A drag starts only with the left button on the title zone; a maximised window stays where it
    // is.
    if (!isMaximized() && titleHotCheck(event) && event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastMousePos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

// Moves the window by the distance since the last move event, not since the press. At 100, 100
// with the pointer going from 500, 20 to 510, 25 it lands on 110, 105.
void MacFrame::mouseMoveEvent(QMouseEvent *event)
{
    // Runs on every move, dragging or not: the search box can hide its pop-ups by pointer
    // position, and it takes the focus while the pointer is over it.
    m_search->hidePopWidget(event->globalPos());
    if (QRect(m_search->mapToGlobal(QPoint(0, 0)), m_search->size()).contains(event->globalPos()))
        m_search->setFocus(Qt::OtherFocusReason);
    if (!isMaximized() && m_dragging) {
        move(pos() + event->globalPos() - m_lastMousePos);
        m_lastMousePos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void MacFrame::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void MacFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The zoom is asked for through the menu's signal; nothing is resized here.
    if (titleHotCheck(event))
        emit MenuFunction::getInstance()->signalWorkbenchZoom();
    QWidget::mouseDoubleClickEvent(event);
}

bool MacFrame::event(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // A window manager keeps the maximised flag beside full screen: the flag decides.
        const int state = windowState();
        const bool full = state & Qt::WindowFullScreen;
        const bool wasFull = m_previousState & Qt::WindowFullScreen;
        // Saved before reacting, so that a state change set off by the reaction is compared with
        // the new state and not taken for the same switch again.
        m_previousState = state;
        // Only a real switch of full screen runs the full reaction. Any other change, such as
        // minimising or maximising, just sets the buttons' visibility to match.
        if (full != wasFull)
            fullScreenChanged(full);
        else
            m_op->setVisible(!full);
    }
    return QWidget::event(event);
}

// Keeps buttons, Escape and pointer watch in step with full screen, then tells the menu so that
// its entry can follow.
void MacFrame::fullScreenChanged(bool fullScreen)
{
    m_op->setVisible(!fullScreen);
    m_leaveFullScreen->setEnabled(fullScreen);
    if (fullScreen)
        m_topEdgeWatch->start();
    else
        m_topEdgeWatch->stop();
    emit MenuFunction::getInstance()->signalFullScreenChanged(fullScreen);
}

// Polls the pointer's screen position, so it works even while a child widget takes the mouse
// events.
void MacFrame::showButtonsAtTheTop()
{
    // A tick that comes after full screen has ended must not hide the buttons again.
    if (!isFullScreen())
        return;
    const QPoint local = m_title->mapFromGlobal(QCursor::pos());
    m_op->setVisible(m_title->rect().contains(local));
}

void MacFrame::closeEvent(QCloseEvent *event)
{
    if (!m_quit) {
        // Without a tray a hidden window could not come back: minimise instead.
        if (QSystemTrayIcon::isSystemTrayAvailable())
            hide();
        else
            showMinimized();
        event->ignore();
        // Reset at once, so that the next close is a real one unless the close button asks again.
        m_quit = true;
        return;
    }
    event->accept();
    QWidget::closeEvent(event);
    qDebug().noquote() << "MacFrame::close: "
                       << "true";
}

void MacFrame::showEvent(QShowEvent *event)
{
    // Bringing the window up counts as having seen the news, so the tray icon stops flashing. A
    // show before the tray exists skips this.
    if (m_tray)
        m_tray->trayFlashing(false);
    QWidget::showEvent(event);
}

void MacFrame::needShow()
{
    // Brought forward as it is, never unmapped on the way: a window manager drops the state of
    // a window that is unmapped, and now and then (openbox) took it before the window came back,
    // so a zoomed workbench fell to its own size when a small window of ours closed.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MacFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The areas are laid out for a size 2 pixels smaller both ways: a window of 1282 by 682 gives
    // 1280 by 680.
    adjustSubelement(size() - QSize(2, 2));
}

// With 1280 by 680 and rows of 36, 38 and 38 the strip starts at y 642. The stack gets 680 - 36 -
// 38 - 30 = 576 and, starting at y 74, ends at 650, so 8 pixels lie under the strip's shadow.
void MacFrame::adjustSubelement(const QSize &size)
{
    const int width = size.width();
    m_title->resize(width, m_title->height());
    m_tool->resize(width, m_tool->height());
    m_bottom->resize(width, m_bottom->height());
    m_bottom->move(1, size.height() - m_bottom->height());
    m_stack->resize(
        width, size.height() - m_title->height() - m_tool->height() - m_bottom->getInfactHeight());
}

LoginSettingDlg *MacFrame::settingDialog() const
{
    return m_settingDlg;
}

skinManageWindow *MacFrame::skinWindow() const
{
    return m_skinWindow;
}

// Makes the settings dialog on first use and reuses it while it is open, so a second call only
// changes the index and raises it. The autorun state is read from the user info at creation only.
void MacFrame::systermSetting(int index)
{
    if (!m_settingDlg) {
        m_settingDlg = new LoginSettingDlg(nullptr);
        const userinfo_t info = CommonData::getInstance()->getUserInfo();
        m_settingDlg->setAutorun(info.logType == 1 || info.logStatus == 2);
        LoginSettingDlg *dialog = m_settingDlg;
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            dialog->disconnect();
            dialog->deleteLater();
            // Cleared only if it still points at the finished dialog, so one opened in the
            // meantime is not forgotten.
            if (m_settingDlg == dialog)
                m_settingDlg = nullptr;
        });
    }
    m_settingDlg->setIndex(index);
    m_settingDlg->show();
    m_settingDlg->raise();
}

void MacFrame::skinSetting()
{
    if (m_skinWindow) {
        m_skinWindow->raise();
        return;
    }
    m_skinWindow = new skinManageWindow(nullptr);
    // Forgetting the window when it reports its closing makes the next call build a new one.
    connect(m_skinWindow, &skinManageWindow::closeWindow, this, [this] { m_skinWindow = nullptr; });
    m_skinWindow->show();
}

void MacFrame::freshStyle(QString backfroud_color)
{
    // A value such as rgb(10,20,30) is used as it stands, while ff8800 becomes #ff8800. Hex
    // colours are therefore expected without their leading sign.
    const QString colour = backfroud_color.contains(QLatin1String("rgb"))
        ? backfroud_color
        : QLatin1Char('#') + backfroud_color;
    m_title->setStyleSheet(QStringLiteral("QWidget#title_widget{background-color:%1}").arg(colour));
}

// --- pages and tabs ---

bool MacFrame::refused(const QString &text)
{
    // An empty text means that there is nothing to refuse. Otherwise the text is shown over the
    // window's centre and true tells the caller to stop.
    if (text.isEmpty())
        return false;
    QCusToolTip::getInstance()->setShowText(
        mapToGlobal(rect().center()), text, 2000, QCusToolTip::WARING_TYPE);
    return true;
}

bool MacFrame::newWebAllowed()
{
    // A page's new window needs a tab as well as a page; refuse both when either side is full.
    return !refused(CommonPageWidget::tabRefusal(m_tabs->tabBar()->count()))
        && !refused(m_container->webPageRefusal());
}

// Opens a page with its tab, or brings forward one that the container already reports for this
// type. The checks come before anything is created, so a refusal leaves both tabs and pages as
// they were.
void MacFrame::addTabPage(pageType page_type, QString text)
{
    const int open = m_container->getCurrentPageNameWidget(page_type);
    if (open >= 0) {
        m_stack->setCurrentWidget(m_container);
        m_container->setCurrentWidgetIndex(open);
        m_tabs->setCurrentIndex(open);
        return;
    }
    if (page_type == PageWeb) {
        // A bare example.com is read as an http address and passes; a file address is refused. A
        // refusal is logged without the address itself.
        const QUrl url = QUrl::fromUserInput(text);
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
            qWarning().noquote() << "MacFrame::addTabPage: refused a non-web address";
            return;
        }
        // Tabs and pages must stay in step: never add one without the other.
        if (refused(m_container->webPageRefusal()))
            return;
    }
    // The home tab is exempt from the limit.
    if (page_type != PageHome && refused(CommonPageWidget::tabRefusal(m_tabs->tabBar()->count())))
        return;
    // A web tab reads the name it was opened under, else the page's title once it has one;
    // never the address.
    const QString name
        = page_type == PageWeb ? CommonMethod::getInstance()->takeWebTabName(text) : QString();
    const QString label = page_type != PageWeb ? text
        : name.isEmpty()                       ? QStringLiteral("加载中...")
                                               : name;
    // Without a tab no page is made either, which keeps the two sides in step.
    if (m_tabs->addTab(page_type, label) == -1)
        return;
    addPage(page_type, text);
    if (page_type == PageWeb && !name.isEmpty()) {
        // New tabs and their pages come in at position 0.
        if (QWidget *page = m_container->pageAt(0))
            page->setProperty("tabName", name);
    }
}

// Creates the page for a tab that already exists and brings its stack entry forward. The home page
// is shown directly and returns early, because it does not live in the container; an unknown kind
// changes nothing.
void MacFrame::addPage(const int &kind, const QString &text)
{
    switch (kind) {
    case PageHome:
        m_stack->setCurrentWidget(m_homePage);
        return;
    case PageCommodity:
        m_container->addCommodityWidget();
        break;
    case PageTrade:
        m_container->addTradeManagerWidget();
        break;
    case PageAppCenter: {
        QWidget *page = m_container->addAppCenterWidget().second;
        // The container may hand back an app center that is already connected; the unique
        // connection keeps its refresh from being passed on twice.
        if (auto *appCenter = qobject_cast<AppCenterWidget *>(page))
            connect(appCenter,
                    &AppCenterWidget::refreshCommonAppList,
                    this,
                    &MacFrame::refreshCommonAppList,
                    Qt::UniqueConnection);
        break;
    }
    case PageImportRecord:
        m_container->addHisImportRecordWidget();
        break;
    case PageExportRecord:
        m_container->addHisExportRecordWidget();
        break;
    case PageWeb: {
        QWebEngineView *view = m_container->addWebWidget(text, false).second;
        if (view)
            connectWebInfo(view);
        break;
    }
    case PageWaybillTemplate:
        m_container->addTmplateManagerWidget();
        break;
    case PageDownload:
        m_container->addDownloadManagerWidget();
        break;
    default:
        return;
    }
    m_stack->setCurrentWidget(m_container);
}

// Keeps a web tab's text in step with its page. Both handlers look the index up when they run,
// because new tabs come in at the front and shift the older ones.
void MacFrame::connectWebInfo(QWebEngineView *view)
{
    QPointer<QWebEngineView> guarded(view);
    connect(view, &QWebEngineView::titleChanged, this, [this, guarded](const QString &title) {
        if (!guarded || !WebEngineView::isPageTitle(title, guarded->url()))
            return;
        QWidget *page = guarded->parentWidget();
        // A tab opened under a given name keeps it, whatever title the page reports.
        if (!page->property("tabName").toString().isEmpty())
            return;
        m_tabs->udpateTabTxt(m_container->getWidgetIndex(page), title);
    });
    connect(view, &QWebEngineView::loadFinished, this, [this, guarded](bool) {
        update();
        // A page that names itself by no title keeps no "加载中..." either.
        if (guarded && guarded->parentWidget()->property("tabName").toString().isEmpty()
            && !WebEngineView::isPageTitle(guarded->title(), guarded->url())) {
            const int at = m_container->getWidgetIndex(guarded->parentWidget());
            CustomTab *tab = m_tabs->tabBar()->tabAt(at);
            // Only the loading text is replaced, so a title that has already been set stays.
            if (tab && tab->title() == QStringLiteral("加载中..."))
                m_tabs->udpateTabTxt(at, QStringLiteral("网页"));
        }
        if (guarded)
            qDebug().noquote() << "web info, new web url: "
                               << CommonPageWidget::loggable(guarded->url());
    });
}

// The view already exists when it arrives here, so only its tab and the title handling are added;
// calling addPage would make a second page.
void MacFrame::onNewWeb(QWebEngineView *view)
{
    m_tabs->addTab(PageWeb, view->title());
    connectWebInfo(view);
}

// Tab 3, for example, shows the container's page 2, since the home page takes tab 0 and is not in
// the container.
void MacFrame::setCurrentPage(int new_index)
{
    qDebug().noquote() << "MacFrame::setCurrentPage: " << new_index;
    if (new_index == 0) {
        m_stack->setCurrentWidget(m_homePage);
    } else {
        m_stack->setCurrentWidget(m_container);
        m_container->setCurrentWidgetIndex(new_index - 1);
    }
    update();
}

// Removes the page behind the tab and hands back the container's answer, so the emitter can learn
// whether it went.
bool MacFrame::tabClose(int index)
{
    return m_container->removeWidgetIndex(index - 1);
}

// Type 0 reloads the home page through its link object; types 1, 2, 3 and 6 run the web action on
// the container's page, and other types are ignored.
void MacFrame::refreshMsg(int cur_index, int tab_type, QWebEnginePage::WebAction web_act)
{
    if (tab_type == 0) {
        if (m_homeLink)
            emit m_homeLink->signalRefreshPage();
        return;
    }
    if (tab_type == 1 || tab_type == 2 || tab_type == 3 || tab_type == 6) {
        qDebug().noquote() << "user fresh action";
        if (m_container)
            m_container->trigerAction(web_act, cur_index);
    }
}

// Turns a tab index into a page index: tab 0 reloads home, and tab 4 reloads page 3 as type 6,
// whatever kind of page it really is.
void MacFrame::refreshActive(int activeIndex)
{
    if (activeIndex == 0)
        refreshMsg(0, 0, QWebEnginePage::Reload);
    else
        refreshMsg(activeIndex - 1, 6, QWebEnginePage::Reload);
}

// The home page has no history to go through here. The container is given -1 in place of a page
// index, unlike a refresh, which names its page.
void MacFrame::backMsg()
{
    if (m_tabs->getActtiveIndex() != 0)
        m_container->trigerAction(QWebEnginePage::Back, -1);
}

void MacFrame::forwardMsg()
{
    if (m_tabs->getActtiveIndex() != 0)
        m_container->trigerAction(QWebEnginePage::Forward, -1);
}

void MacFrame::tabOp(HomeFrameDataStr::tabOpFlag op, int index)
{
    if (op == HomeFrameDataStr::TabRefresh) {
        refreshActive(index);
    } else if (op == HomeFrameDataStr::TabCopyUrl) {
        // For the home tab an empty text is copied, which replaces what the clipboard held.
        QApplication::clipboard()->setText(index == 0 ? QString()
                                                      : m_container->getIndexWebUrl(index - 1));
    }
}

// --- exit ---

void MacFrame::setExitQuestion(std::function<int(const QString &)> question)
{
    // A question set here replaces the built-in box. It must return 1 for yes, since
    // exitProcessConfirm takes any other value as no.
    m_exitQuestion = std::move(question);
}

// Asks whether to leave and returns 1 for yes, 0 for no. An empty hint falls back to the standard
// question, and the box's default answer is no.
int MacFrame::exitHint(QString ExitStatus, QString OperationHint)
{
    Q_UNUSED(ExitStatus)
    const QString text = OperationHint.isEmpty() ? QStringLiteral("确定退出程序？") : OperationHint;
    if (m_exitQuestion)
        return m_exitQuestion(text);
    auto *box = new ToraviHintBox;
    box->setHeaderTitle(QStringLiteral("退出Toravi助手    "));
    box->initBox(1, text);
    const Question::Answer answer = Question::ask(
        Question::YesDoes::Proceeds,
        box,
        [box](int) { return box->getOpFlag() == 1 ? Question::Answer::Yes : Question::Answer::No; },
        Question::Answer::No);
    return answer == Question::Answer::Yes ? 1 : 0;
}

// Asks first in general, then about unsaved pages, and leaves only after both agree. The code ends
// up as the application's exit code: 1 for quitting, 2 for changing the account.
void MacFrame::exitProcessConfirm(int exit_code)
{
    if (exitHint(QStringLiteral("false"), QStringLiteral("确定退出程序？")) != 1)
        return;
    // An unsent edit of a page is asked about as its tab's close asks; an upload it starts
    // keeps the program running.
    if (m_container && !m_container->mayCloseEveryPage())
        return;
    exitProcess(exit_code);
}

void MacFrame::changeAccount()
{
    // The window may be hidden in the tray; it is shown first so that the question does not appear
    // over nothing.
    needShow();
    exitProcessConfirm(2);
}

void MacFrame::exitSysterm()
{
    // Quitting asks as changing the account does, whichever road it came by.
    exitProcessConfirm(1);
}

// Writes the last user record, closes the push connection and stops the downloads. It has to run
// before clearData, which destroys the database access used here.
void MacFrame::storeExitData()
{
    DataCollection::getInstance()->collectData(QMap<QString, QString>(), 8);
    UserinfoStr record;
    record.username = CommonData::getInstance()->getUserInfo().userName;
    record.pid = 0;
    DatabaseAccesss::instance()->update_userinfo(record, 0);
    PushConnection::getInstance()->closeConnection();
    webDownloadRecord::getInstance()->stopDownload();
}

void MacFrame::clearData()
{
    connectWebJs::destroy();
    // Tested through the pointer itself, so leaving does not go through getInstance just to tear
    // the object down.
    if (PluginSet::instance)
        PluginSet::destroy();
    DatabaseAccesss::destroy();
}

void MacFrame::exitProcess(int exit_code)
{
    // A second exit (a tray click while the question is open) must not tear down twice.
    if (m_exited)
        return;
    m_exited = true;
    // Saving comes first and destroying second; the tray icon goes before the event loop is told
    // to end.
    storeExitData();
    clearData();
    if (m_tray)
        m_tray->hideTray();
    m_exitCode = exit_code;
    // This only asks the event loop to stop: the call returns, and the window still exists until
    // control gets back to the loop.
    QCoreApplication::exit(exit_code);
}
