/*
 * Builds the frameless main window of the workbench and keeps its tab bar, its page stack and the
 * windows around it in step. Construction registers the frame, lays out the widgets in setupUi()
 * and then lets init() fill and connect them, in that order, because the later steps use what the
 * earlier ones made. The home page is tab 0 and has its own place in m_stack; the other pages live
 * in m_container, where page n belongs to tab n + 1. Requests for pages come in through
 * addTabPage(), which checks the limits, adds the tab and then the page. Leaving goes through a
 * question to exitProcess(), which saves, closes the messaging client, frees the shared objects
 * and ends the event loop with a code.
 */
#include "HomeFrame.h"

#include "FloatingWidget.h"
#include "LeftToolWidget.h"
#include "NewHeadWidget.h"
#include "OperationWidget.h"
#include "RightToolWidget.h"
#include "SearchWidget.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "appcenter/AppCenterWidget.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/goodsApi.h"
#include "homepage/connectWebJs.h"
#include "homepage/homepageFactory.h"
#include "homepage/homepageLink.h"
#include "im/MireloManagement.h"
#include "im/MireloPlungin.h"
#include "login/DatabaseAccesss.h"
#include "login/UserinfoStr.h"
#include "mainframe/CommonPageWidget.h"
#include "mainframe/CustomTabBar.h"
#include "mainframe/HomeBottomWidget.h"
#include "mainframe/PluginSet.h"
#include "mainframe/TabWidget.h"
#include "mainframe/TrayManagement.h"
#include "message/PushConnection.h"
#include "net/APIHepler.h"
#include "services/WindowManager.h"
#include "settings/LoginSettingDlg.h"
#include "settings/UpdateVersion.h"
#include "settings/skinManageWindow.h"
#include "telemetry/DataCollection.h"
#include "trade/data/TransactioApi.h"
#include "trade/data/TransactionAcess.h"
#include "web/webDownloadRecord.h"
#include "widgets/QCusToolTip.h"
#include "widgets/Question.h"
#include "widgets/ToraviHintBox.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
const int kVersionInterval = 10800000; // three hours
// In pixels. The label is 220 wide and indented by 70 to clear the head picture, which leaves 150
// for the name and 10 of those as a margin.
const int kShopNameWidth = 140;
const char kWindowName[] = "HomeFrameMainWindow";
const char kButtonStyle[]
    = "QPushButton{background-color:transparent;border:0px;}QPushButton:hover{background-color:"
      "#eeeeee;border-radius:2px;};";

// Does nothing while a query is still running, so the check at start-up, the timer and
// queryVersion() can come close together without starting a second query over the first.
void askForVersion()
{
    UpdateVersion *update = UpdateVersion::instance();
    if (!update->isQueryUpdating())
        update->queryVersion(true, true, false);
}
} // namespace

// init() reads the object name and the child widgets, so setupUi() must have run before it.
HomeFrame::HomeFrame(QWidget *parent)
    : QWidget(parent)
{
    WindowManager::getInstance()->addWindowName(QString::fromLatin1(kWindowName), this);
    setupUi();
    init();
}

HomeFrame::~HomeFrame()
{
    // The registry keeps plain pointers: a gone window must not stay findable.
    WindowManager *windows = WindowManager::getInstance();
    // Another frame may have registered itself under the same name since; its entry has to survive
    // the end of this one.
    if (windows->findWindowName(QString::fromLatin1(kWindowName)) == this)
        windows->deleteWindowName(QString::fromLatin1(kWindowName));
    // Made without a parent, so nothing else takes these down.
    delete m_settingDlg.data();
    // Deleting null does nothing, so windows that were not opened, or whose pointers were cleared
    // on closing, need no check.
    delete m_skinWindow.data();
    delete m_floatWidget.data();
}

FloatingWidget *HomeFrame::floatingWidget() const
{
    return m_floatWidget;
}

LoginSettingDlg *HomeFrame::settingDialog() const
{
    return m_settingDlg;
}

skinManageWindow *HomeFrame::skinWindow() const
{
    return m_skinWindow;
}

// Hands out one timer for the process, made on first use. Calling start() on it while it runs
// begins the three hours again from zero, which is what init() and queryVersion() rely on.
QTimer *HomeFrame::versionTimer()
{
    // Tied to the application, not to a frame: the check runs as long as the process does.
    static QPointer<QTimer> timer;
    // The QPointer turns null by itself once the application object has deleted the timer, so a
    // dangling timer is not returned.
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::CoarseTimer);
        timer->setInterval(kVersionInterval);
        QTimer *created = timer;
        // The timer is single-shot and starts itself again after asking, so a full interval lies
        // between one request and the next. The timer is also the connection's context, so the
        // lambda cannot outlive it.
        QObject::connect(created, &QTimer::timeout, created, [created] {
            askForVersion();
            created->start();
        });
    }
    return timer;
}

void HomeFrame::setupUi()
{
    setObjectName(QStringLiteral("HomeFrame"));
    // The window is still hidden, so Qt holds the resize event back until it is first shown. By
    // then the child widgets that adjustSubelement() uses exist; shown at this point, the window
    // would reach them as unset pointers.
    resize(1282, 682);
    setWindowTitle(QStringLiteral("Toravi助手-工作台"));
    setStyleSheet(QStringLiteral("QWidget#HomeFrame{background-color: rgb(238, 238, 238);}\n"));

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("title_widget"));
    m_title->setGeometry(1, 1, 1280, 36);
    m_title->setFixedHeight(36);
    m_title->setFont(QFont(QStringLiteral("Microsoft YaHei")));
    m_title->setAttribute(Qt::WA_StyledBackground);
    m_title->setStyleSheet(
        QStringLiteral("QWidget#title_widget{ background: #eeeeee;border:0px;}\n"));
    auto *titleLayout = new QHBoxLayout(m_title);
    titleLayout->setObjectName(QStringLiteral("title_widget_horizontalLayout"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_shopName = new QLabel(m_title);
    m_shopName->setObjectName(QStringLiteral("shopname_lbl"));
    m_shopName->setFixedSize(220, 36);
    QFont nameFont(QStringLiteral("Microsoft YaHei"), 9);
    nameFont.setWeight(75);
    m_shopName->setFont(nameFont);
    m_shopName->setStyleSheet(QStringLiteral("QLabel#shopname_lbl{ color: rgb(51, 51, 51);}"));
    m_shopName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_shopName->setIndent(70);
    // The shop name comes from the server: never read as markup.
    m_shopName->setTextFormat(Qt::PlainText);
    m_shopName->setText(QStringLiteral("TextLabel"));
    titleLayout->addWidget(m_shopName);
    m_tabs = new TabWidget(m_title);
    m_tabs->setObjectName(QStringLiteral("tab_widget"));
    m_tabs->setMinimumSize(911, 36);
    m_tabs->setMaximumHeight(36);
    m_tabs->setStyleSheet(QString::fromLatin1(kButtonStyle) + QLatin1Char('\n'));
    titleLayout->addWidget(m_tabs);
    m_op = new OperationWidget(m_title);
    m_op->setObjectName(QStringLiteral("op_widget"));
    m_op->resize(149, 36);
    m_op->setStyleSheet(QString::fromLatin1(kButtonStyle));
    titleLayout->addWidget(m_op);

    m_tool = new QWidget(this);
    m_tool->setObjectName(QStringLiteral("tool_widget"));
    m_tool->setGeometry(1, 37, 1280, 38);
    m_tool->setFixedHeight(38);
    m_tool->setAttribute(Qt::WA_StyledBackground);
    m_tool->setStyleSheet(QStringLiteral("QWidget#tool_widget{background: #ffffff;}"));
    auto *toolLayout = new QHBoxLayout(m_tool);
    toolLayout->setObjectName(QStringLiteral("tool_widget_horizontalLayout"));
    toolLayout->setSpacing(0);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    m_leftTools = new LeftToolWidget(m_tool);
    m_leftTools->setObjectName(QStringLiteral("left_tool_widget"));
    m_leftTools->setFixedSize(178, 38);
    toolLayout->addWidget(m_leftTools);
    m_search = new SearchWidget(m_tool);
    m_search->setObjectName(QStringLiteral("search_widget"));
    m_search->setMinimumWidth(907);
    m_search->setFixedHeight(38);
    toolLayout->addWidget(m_search);
    m_rightEntry = new RightToolWidget(m_tool);
    m_rightEntry->setObjectName(QStringLiteral("right_entry_widget"));
    m_rightEntry->setFixedSize(195, 38);
    toolLayout->addWidget(m_rightEntry);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("widgets"));
    // A starting size: the first resize event makes adjustSubelement() set the width and height
    // again. The position stays, directly under the two rows: 1 + 36 + 38 = 75.
    m_stack->setGeometry(1, 75, 1280, 526);

    // Above the title row, over its left end.
    m_head = new NewHeadWidget(this);
    m_head->setObjectName(QStringLiteral("head_widget"));
    m_head->setGeometry(5, 6, 58, 58);

    m_bottom = new HomeBottomWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottom_widget"));
    m_bottom->setGeometry(1, 650, 1278, 30);
    // Siblings made later lie above earlier ones. The bottom bar was made after the head, so the
    // head is lifted again to stay on top of the other children.
    m_head->raise();
}

// The order matters. initElements() adds the home tab before initEleConnection() connects the tab
// bar, so a tab switch signalled meanwhile does not reach setCurrentPage(). The version check
// comes after the connections, so that a new-version tip it leads to finds OperationWidget
// listening.
void HomeFrame::init()
{
    CommonData::getInstance()->setCurrentModuleId(objectName());
    initBasicProperty();
    initPos();
    initDefaultStyle();
    initElements();
    initEleConnection();
    m_maximiseTimer = new QTimer(this);
    m_maximiseTimer->setSingleShot(true);
    m_maximiseTimer->setInterval(300);
    // Fires once the event loop is running, at least 300 ms after the start, so showWin() acts on
    // a window that is completely built.
    connect(m_maximiseTimer, &QTimer::timeout, m_op, &OperationWidget::showWin);
    m_maximiseTimer->start();
    // Replaces the 149 given in setupUi(). inDragArea() subtracts this width, so a change here
    // also moves the right end of the area by which the window can be dragged.
    m_op->setFixedWidth(56);
    checkVersion();
    versionTimer()->start();
}

void HomeFrame::initBasicProperty()
{
    // Without a system title bar the window has to provide moving, minimising, maximising and
    // closing itself; the mouse handlers and the OperationWidget signals do that.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setFocusPolicy(Qt::ClickFocus);
    setWebAttribute();
}

void HomeFrame::setWebAttribute()
{
    // These are the settings of the default profile. Its pages inherit them unless they set a
    // value of their own.
    QWebEngineSettings *web = QWebEngineSettings::defaultSettings();
    web->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // Plugins stay off in every web view.
    web->setAttribute(QWebEngineSettings::PluginsEnabled, false);
}

// Centres the window on the primary screen and leaves it where it is when there is none. With 1920
// x 1040 available from (0, 0), the 1282 x 682 window goes to (319, 179); if the available area
// begins at y = 40, y becomes 219.
void HomeFrame::initPos()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area's origin counts too (a panel at the top or left moves it).
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void HomeFrame::initDefaultStyle()
{
    m_head->setParams(QStringLiteral(":/Resource/NewFrameImg/img/default_header.png"),
                      12,
                      6,
                      QColor(0, 0, 0, 25));
}

webDownloadRecord *HomeFrame::initWeb()
{
    return webDownloadRecord::getInstance();
}

void HomeFrame::initDataApi()
{
    // Both conditions must hold; otherwise no request for the shop's data is sent from here.
    if (CommonMethod::getInstance()->isShopShow() && CommonData::getInstance()->isShopLocated())
        APIHepler::getShopInfo();
}

// The tray comes first because later steps and slots use m_tray without testing it, and the page
// frame must exist before the home tab is added.
void HomeFrame::initElements()
{
    initWeb();
    initTray();
    initPageFrame();
    CommonData *data = CommonData::getInstance();
    if (data->isShopLocated()) {
        PushConnection::getInstance()->setConnectionInfo(QString());
        // Both layers live on the logic thread; their start runs there.
        CommidityDataStore::getInstance();
        goodsApi *goods = goodsApi::getInstance();
        // Runs in the thread the object lives in. When that is another thread the call is queued
        // and returns at once, so the basic data may not be there yet when the following lines
        // run.
        QMetaObject::invokeMethod(goods, [goods] { goods->getBasicData(); });
        TransactionAcess::getInstance();
        TransactioApi *orders = TransactioApi::getInstance();
        QMetaObject::invokeMethod(orders, [orders] { orders->initBase(); });
        m_rightEntry->setModuleDisabled(7, false);
    } else {
        m_rightEntry->setModuleDisabled(7, true);
    }
    const userinfo_t info = data->getUserInfo();
    // An account without an account name is shown under its user name.
    setShopname(info.accountName.isEmpty() ? info.userName : info.accountName);
    // Goes the same way as any other page, so that tab 0 and the home page come into being
    // together. The tab limit is not applied to this kind.
    addTabPage(PageHome, QStringLiteral("主页"));
    initDataApi();
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalChangeSystemSetIndex,
            this,
            [this](int index) { systermSetting(index); });
}

void HomeFrame::initTray()
{
    m_tray = new TrayManagement(this);
    connect(m_tray, &TrayManagement::openMainWindow, m_op, &OperationWidget::showWin);
    connect(m_tray, &TrayManagement::systermSetting, this, [this] {
        // The tray's entry first informs OperationWidget and then opens the dialog at index 0,
        // whereas ControlManagerClass chooses the index itself.
        m_op->systermSetting();
        systermSetting(0);
    });
    connect(m_tray, &TrayManagement::showFloatWidgetSig, this, &HomeFrame::onShowFloatWidget);
    connect(m_tray, &TrayManagement::netStatus, this, &HomeFrame::netStatus);
    connect(m_tray, &TrayManagement::floatWidgetFlag, this, [this](bool shown) {
        // The flag does two jobs: false closes the tray menu and records nothing, true records a
        // visit to the bar as a page view.
        if (!shown) {
            m_tray->hidTrayMenu();
            return;
        }
        QMap<QString, QString> visit;
        visit.insert(QStringLiteral("pageName"),
                     QStringLiteral("pgid=%1;pgtitle=%2")
                         .arg(QStringLiteral("XFT"), QStringLiteral("悬浮条")));
        visit.insert(QStringLiteral("pageUrl"), QStringLiteral("ToraviAssist://XFT"));
        visit.insert(QStringLiteral("expJson"), QString());
        DataCollection::getInstance()->collectData(visit, 0);
    });
    connect(m_tray, &TrayManagement::changeAccount, this, &HomeFrame::changeAccount);
    connect(m_tray, &TrayManagement::quitSysterm, this, &HomeFrame::exitSysterm);
}

void HomeFrame::initPageFrame()
{
    {
        homepageFactory factory;
        // Fills both members. The factory itself ends with this block, while the page and its link
        // are used for as long as the frame lives.
        factory.getHomepage(m_homePage, m_homeLink);
    }
    // The stack becomes the owner of the page, and of the container added below, so the destructor
    // does not delete them. As the first page added, the home page is also the one shown at first.
    m_stack->addWidget(m_homePage);
    m_container = new CommonPageWidget;
    m_stack->addWidget(m_container);
    connect(m_container, &CommonPageWidget::signalCreatNewWeb, this, &HomeFrame::onNewWeb);
    // A page's new window needs a tab as well as a page: both or neither.
    m_container->setNewWebGuard([this] { return newWebAllowed(); });
}

void HomeFrame::initEleConnection()
{
    connect(this, &HomeFrame::netStatus, m_head, &NewHeadWidget::netStatus);
    connect(m_op, &OperationWidget::minWindowsOp, this, &QWidget::showMinimized);
    connect(m_op, &OperationWidget::maxNormalWindowsOp, this, [this](bool maximise) {
        if (maximise)
            showMaximized();
        else
            showNormal();
        activateWindow();
    });
    // close() ends in closeEvent(), which hides or minimises the window. Leaving the program is
    // the separate needExitSystem signal on the next line.
    connect(m_op, &OperationWidget::closeWindowsOp, this, &QWidget::close);
    connect(m_op, &OperationWidget::needExitSystem, this, &HomeFrame::exitSysterm);
    // The drop-down's "切换账号" would otherwise do nothing at all.
    connect(m_op, &OperationWidget::needChangeAccount, this, &HomeFrame::changeAccount);
    connect(m_op, &OperationWidget::skinSetting, this, &HomeFrame::skinSetting);
    connect(m_leftTools, &LeftToolWidget::backMsg, this, &HomeFrame::backMsg);
    connect(m_leftTools, &LeftToolWidget::forwardMsg, this, &HomeFrame::forwardMsg);
    connect(m_leftTools, &LeftToolWidget::refreshMsg, this, [this] {
        // The index is asked for at the moment of the click, so the refresh goes to the tab that
        // is active then.
        refreshActive(m_tabs->getActtiveIndex());
    });
    connect(m_tabs, &TabWidget::tabClose, this, &HomeFrame::tabClose);
    connect(m_tabs, &TabWidget::tabSwitch, this, &HomeFrame::setCurrentPage);
    connect(m_tabs, &TabWidget::tabOp, this, &HomeFrame::tabOp);
    connect(m_rightEntry, &RightToolWidget::addTabPage, this, &HomeFrame::addTabPage);
    connect(CommonMethod::getInstance(), &CommonMethod::addTabPage, this, &HomeFrame::addTabPage);
    connect(m_rightEntry, &RightToolWidget::needMirelo, this, &HomeFrame::needMirelo);
    connect(CommonMethod::getInstance(), &CommonMethod::runMirelo, this, &HomeFrame::needMirelo);
    connect(UpdateVersion::instance(),
            &UpdateVersion::showNewTip,
            m_op,
            &OperationWidget::setShowNewTip);
}

void HomeFrame::checkVersion()
{
    askForVersion();
}

void HomeFrame::queryVersion()
{
    checkVersion();
    // One check chain for the process: a new request re-arms it rather than adding another.
    versionTimer()->start();
}

// --- moving, resizing, closing, showing ---

bool HomeFrame::inDragArea(const QPoint &globalPos) const
{
    const QPoint local = globalPos - m_title->mapToGlobal(QPoint(0, 0));
    return QRect(0, 0, m_title->width() - m_op->width(), m_title->height()).contains(local);
}

void HomeFrame::mousePressEvent(QMouseEvent *event)
{
    // A maximised window is not dragged. Ignoring the event leaves m_moving false, so the moves
    // that follow do not shift the window.
    if (isMaximized() || !inDragArea(event->globalPos())) {
        event->ignore();
        return;
    }
    m_moving = true;
    m_dragStart = event->globalPos();
    QWidget::mousePressEvent(event);
}

void HomeFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!isMaximized() && m_moving) {
        move(pos() + event->globalPos() - m_dragStart);
        // The start point follows the pointer, so each event adds just the newest step. From 100
        // to 110 moves the window by 10, and then on to 115 by 5; with a fixed start the second
        // step would add 15.
        m_dragStart = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void HomeFrame::mouseReleaseEvent(QMouseEvent *event)
{
    m_moving = false;
    QWidget::mouseReleaseEvent(event);
}

void HomeFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Takes off one pixel on each side, where the frame's own background shows as a border: 1282 x
    // 682 leaves 1280 x 680.
    adjustSubelement(size() - QSize(2, 2));
}

// Fits the rows to the inner size, since they are placed by hand and no layout does it. For 1280 x
// 680 and a bottom bar 30 high the bar goes to y = 650, and the stack gets 680 - 36 - 38 = 606
// less whatever getInfactHeight() reports.
void HomeFrame::adjustSubelement(const QSize &size)
{
    const int width = size.width();
    m_title->resize(width, m_title->height());
    m_tool->resize(width, m_tool->height());
    m_bottom->resize(width, m_bottom->height());
    m_bottom->move(1, size.height() - m_bottom->height());
    m_stack->resize(
        width, size.height() - m_title->height() - m_tool->height() - m_bottom->getInfactHeight());
}

void HomeFrame::closeEvent(QCloseEvent *event)
{
    // Closing never ends the program; without a tray a hidden window could not come back.
    event->ignore();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        hide();
    else
        showMinimized();
}

void HomeFrame::showEvent(QShowEvent *event)
{
    // Once the window is back in sight the tray icon need not call for attention any longer.
    if (m_tray)
        m_tray->trayFlashing(false);
    QWidget::showEvent(event);
}

void HomeFrame::needShow()
{
    const Qt::WindowStates state = windowState();
    // A window minimised from the maximised state carries both flags. showNormal() would drop the
    // maximised one and bring it back at its smaller size.
    if ((state & Qt::WindowMinimized) && (state & Qt::WindowMaximized)) {
        showMaximized();
    } else if (state & Qt::WindowMinimized) {
        showNormal();
    } else {
        // Covers a window hidden by closeEvent() as well as one that is merely behind others.
        show();
        raise();
    }
    activateWindow();
}

// --- settings, skin, shop name, title colour ---

void HomeFrame::systermSetting(int index)
{
    if (!m_settingDlg) {
        auto *dialog = new LoginSettingDlg(nullptr);
        m_settingDlg = dialog;
        const userinfo_t info = CommonData::getInstance()->getUserInfo();
        dialog->setAutorun(info.logType == 1 || info.logStatus == 2);
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            // Cuts the dialog's connections, this one included, so nothing more arrives from it
            // before the event loop deletes it.
            dialog->disconnect();
            dialog->deleteLater();
            // Clearing the pointer at once makes a request that comes before the delayed deletion
            // build a new dialog instead of reusing the dying one.
            if (m_settingDlg == dialog)
                m_settingDlg = nullptr;
        });
    }
    m_settingDlg->setIndex(index);
    m_settingDlg->show();
    m_settingDlg->raise();
}

void HomeFrame::skinSetting()
{
    if (m_skinWindow) {
        m_skinWindow->raise();
        return;
    }
    m_skinWindow = new skinManageWindow(nullptr);
    // Forgetting the window makes the next skinSetting() open a new one; until then a repeated
    // request just raises the one already there.
    connect(m_skinWindow, &skinManageWindow::closeWindow, this, [this] { m_skinWindow = nullptr; });
    m_skinWindow->show();
}

void HomeFrame::setShopname(QString new_name)
{
    m_shopName->setIndent(70);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    // The label gets the shortened name, with dots at its end if it is wider than the limit; the
    // tool tip below keeps the full one.
    const QString shown = QFontMetrics(font).elidedText(new_name, Qt::ElideRight, kShopNameWidth);
    m_shopName->setText(shown);
    // Tool tips guess rich text: a name that looks like markup is escaped and marked as such.
    m_shopName->setToolTip(Qt::mightBeRichText(new_name)
                               ? QStringLiteral("<qt>%1</qt>").arg(new_name.toHtmlEscaped())
                               : new_name);
}

void HomeFrame::freshStyle(QString backfroud_color)
{
    // Takes a colour in either form: "rgb(1,2,3)" is used as it is, "ffaa00" becomes "#ffaa00". A
    // value that already starts with # would get a second one, so callers must leave it off.
    const QString colour = backfroud_color.contains(QLatin1String("rgb"))
        ? backfroud_color
        : QLatin1Char('#') + backfroud_color;
    m_title->setStyleSheet(QStringLiteral("QWidget#title_widget{background-color:%1}").arg(colour));
}

// --- floating bar ---

void HomeFrame::initFloatWidget()
{
    if (!m_floatWidget) {
        m_floatWidget = new FloatingWidget(nullptr);
        FloatingWidget *bar = m_floatWidget;
        connect(bar, &FloatingWidget::showMainWindow, this, &HomeFrame::needShow);
        connect(this, &HomeFrame::netStatus, bar, &FloatingWidget::onNetStatus);
        connect(bar, &FloatingWidget::mirelo, this, &HomeFrame::needMirelo);
        connect(bar, &FloatingWidget::signalExitAccount, this, &HomeFrame::exitSysterm);
        // The tray only updates its menu entry: the bar itself must go too.
        connect(bar, &FloatingWidget::signalHideFloatWidget, this, [this, bar] {
            bar->hide();
            m_tray->hideFloatWididget();
        });
    }
    const QRect desktop = QApplication::desktop()->geometry();
    // Measured from the whole desktop's size: 1920 x 1080 puts the bar's corner at (1570, 930).
    m_floatWidget->move(desktop.width() - 350, desktop.height() - 150);
    // Read before show() and hide(), so neither of them can influence the answer that decides
    // below.
    const bool wasVisible = m_floatWidget->readFloatWidgetInfo();
    m_floatWidget->show();
    if (!wasVisible) {
        m_floatWidget->hide();
        m_tray->hideFloatWididget();
    }
}

void HomeFrame::onShowFloatWidget()
{
    // Asked for before any bar exists: the merchant wants to see it.
    if (!m_floatWidget) {
        initFloatWidget();
        m_floatWidget->show();
        return;
    }
    // With a bar in existence the same request works as a switch: it hides a visible bar and shows
    // a hidden one.
    m_floatWidget->setVisible(!m_floatWidget->isVisible());
}

void HomeFrame::setFloatMsgNum(int msg_type, QString msg_num)
{
    if (!m_floatWidget)
        return;
    QLabel *label = nullptr;
    // Type 0 is the messaging client's count and type 1 the message centre's; other types change
    // nothing. An empty text hides the count, but "0" is a text like any other and stays visible.
    if (msg_type == 0)
        label = m_floatWidget->getMQLabel();
    else if (msg_type == 1)
        label = m_floatWidget->getMsgLabel();
    if (!label)
        return;
    label->setText(msg_num);
    label->setVisible(!msg_num.isEmpty());
}

// --- pages and tabs ---

bool HomeFrame::refused(const QString &text)
{
    if (text.isEmpty())
        return false;
    QCusToolTip::getInstance()->setShowText(
        mapToGlobal(rect().center()), text, 2000, QCusToolTip::WARING_TYPE);
    return true;
}

bool HomeFrame::newWebAllowed()
{
    // A page's new window needs a tab as well as a page; refuse both when either side is full.
    return !refused(CommonPageWidget::tabRefusal(m_tabs->tabBar()->count()))
        && !refused(m_container->webPageRefusal());
}

// The way in for opening a page. The checks run before anything is created, and the tab comes
// before the page because addTab() can still fail, in which case there is nothing to undo.
void HomeFrame::addTabPage(pageType page_type, QString text)
{
    const int open = m_container->getCurrentPageNameWidget(page_type);
    // -1 means that the container has no page of this kind; otherwise the existing one is brought
    // forward instead of being opened twice.
    if (open != -1) {
        m_stack->setCurrentWidget(m_container);
        m_container->setCurrentWidgetIndex(open);
        m_tabs->setCurrentIndex(open);
        return;
    }
    // A tab is added only when its page will follow: tabs and pages never drift apart.
    if (page_type < PageHome || page_type > PageDownload) {
        qWarning().noquote() << "HomeFrame::addTabPage: no page of kind" << int(page_type);
        return;
    }
    if (page_type == PageWeb) {
        // fromUserInput() completes what was typed: a bare host name gets the http scheme and
        // passes, while the path of a local file becomes a file address and is refused.
        const QUrl url = QUrl::fromUserInput(text);
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
            qWarning().noquote() << "HomeFrame::addTabPage: refused a non-web address";
            return;
        }
        if (refused(m_container->webPageRefusal()))
            return;
    }
    if (page_type != PageHome && refused(CommonPageWidget::tabRefusal(m_tabs->tabBar()->count())))
        return;
    if (m_tabs->addTab(page_type, text) == -1)
        return;
    addPage(page_type, text);
}

// Creates the page for a tab that addTabPage() has just added, then brings the container forward.
// The home page returns early because it sits in m_stack itself and not in the container.
void HomeFrame::addPage(const int &kind, const QString &text)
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
        // A page that is not an AppCenterWidget gives null here and is simply not connected. The
        // unique connection keeps a repeated call for the same page from delivering the signal
        // twice.
        if (auto *appCenter = qobject_cast<AppCenterWidget *>(page))
            connect(appCenter,
                    &AppCenterWidget::refreshCommonAppList,
                    this,
                    &HomeFrame::refreshCommonAppList,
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
        // The container may return no view; then there is no title to follow, though showWin() is
        // still scheduled.
        if (view)
            connectWebInfo(view);
        QTimer::singleShot(200, m_op, &OperationWidget::showWin);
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

void HomeFrame::connectWebInfo(QWebEngineView *view)
{
    // The connections have the frame as their context, so the lambdas hold the view through a
    // QPointer and test it rather than trusting a plain pointer.
    QPointer<QWebEngineView> guarded(view);
    connect(view, &QWebEngineView::titleChanged, this, [this, guarded](const QString &title) {
        if (!guarded)
            return;
        // The page is found through the view's parent on each change, because closing an earlier
        // tab shifts the indexes and a stored one would rename the wrong tab.
        m_tabs->udpateTabTxt(m_container->getWidgetIndex(guarded->parentWidget()), title);
    });
    connect(view, &QWebEngineView::loadFinished, this, [this, guarded](bool) {
        update();
        if (guarded)
            qDebug().noquote() << "connectWebInfo, new web url: "
                               << CommonPageWidget::loggable(guarded->url());
    });
}

void HomeFrame::onNewWeb(QWebEngineView *view)
{
    // The page already exists in the container, so only its tab is missing here. Going through
    // addTabPage() would create a second page.
    m_tabs->addTab(PageWeb, view->title());
    connectWebInfo(view);
}

// cur_index counts the container's pages, not the tabs. Type 0 is the home page, which ignores
// both the index and the action and reloads through its link; types 1, 2, 3 and 6 pass the action
// to the page, and others do nothing.
void HomeFrame::refreshMsg(int cur_index, int tab_type, QWebEnginePage::WebAction web_act)
{
    switch (tab_type) {
    case 0:
        if (m_homeLink)
            emit m_homeLink->signalRefreshPage();
        break;
    case 1:
    case 2:
    case 3:
    case 6:
        qDebug().noquote() << "user fresh action";
        m_container->trigerAction(web_act, cur_index);
        break;
    default:
        break;
    }
}

// Translates a tab index into a page: tab 3 reloads container page 2, while tab 0 or a negative
// index reloads the home page.
void HomeFrame::refreshActive(int activeIndex)
{
    if (activeIndex > 0)
        refreshMsg(activeIndex - 1, 6, QWebEnginePage::Reload);
    else
        refreshMsg(0, 0, QWebEnginePage::Reload);
}

void HomeFrame::backMsg()
{
    // The home page is not in the container, so going back while it is active would act on a page
    // the user does not see. forwardMsg() keeps the same rule.
    if (m_tabs->getActtiveIndex() != 0)
        m_container->trigerAction(QWebEnginePage::Back, -1);
}

void HomeFrame::forwardMsg()
{
    if (m_tabs->getActtiveIndex() != 0)
        m_container->trigerAction(QWebEnginePage::Forward, -1);
}

bool HomeFrame::tabClose(int index)
{
    // Tab 2 stands for container page 1. The container's answer is passed on as the result.
    return m_container->removeWidgetIndex(index - 1);
}

void HomeFrame::setCurrentPage(int new_index)
{
    qDebug().noquote() << "HomeFrame::setCurrentPage: " << new_index;
    // Tab n shows container page n - 1. Index 0, and also -1 for no tab, falls back to the home
    // page.
    if (new_index > 0) {
        m_stack->setCurrentWidget(m_container);
        m_container->setCurrentWidgetIndex(new_index - 1);
    } else {
        m_stack->setCurrentWidget(m_homePage);
    }
    update();
}

void HomeFrame::tabOp(HomeFrameDataStr::tabOpFlag op, int index)
{
    if (op == HomeFrameDataStr::TabRefresh)
        refreshActive(index);
    else if (op == HomeFrameDataStr::TabCopyUrl)
        QApplication::clipboard()->setText(index > 0 ? m_container->getIndexWebUrl(index - 1)
                                                     : QString());
}

// --- exit, account change and the messaging client ---

void HomeFrame::exitSysterm()
{
    exitProcessConfirm(ExitQuit);
}

void HomeFrame::changeAccount()
{
    // With no messaging client, or one in status 6, the question can be asked at once. Otherwise
    // the client is asked first, and m_exitCode keeps the purpose until mqReponse() finishes the
    // exit.
    if (!m_mirelo || m_mirelo->getStatus() == 6) {
        exitProcessConfirm(ExitChangeAccount);
        return;
    }
    m_mirelo->receivCmd(1, QStringLiteral("can_close_mirelo"));
    m_exitCode = ExitChangeAccount;
}

void HomeFrame::exitProcessConfirm(int exit_code)
{
    if (exitHint(QStringLiteral("false"), QStringLiteral("确定退出程序？")) == 1)
        exitProcess(exit_code);
}

// Returns 1 for yes and 0 for everything else. ExitStatus has no influence, and an empty
// OperationHint is replaced by the standard question.
int HomeFrame::exitHint(QString ExitStatus, QString OperationHint)
{
    Q_UNUSED(ExitStatus)
    auto *box = new ToraviHintBox;
    box->setHeaderTitle(QStringLiteral("退出Toravi助手    "));
    box->initBox(1, OperationHint.isEmpty() ? QStringLiteral("确定退出程序？") : OperationHint);
    const Question::Answer answer = Question::ask(
        Question::YesDoes::Proceeds,
        box,
        [box](int) { return box->getOpFlag() == 1 ? Question::Answer::Yes : Question::Answer::No; },
        Question::Answer::No);
    return answer == Question::Answer::Yes ? 1 : 0;
}

// Saving comes before clearData(), because storeExitData() writes through the DatabaseAccesss
// object that clearData() destroys.
void HomeFrame::exitProcess(int exit_code)
{
    // A second exit (a tray click while the question was open) must not tear down twice.
    if (m_exited)
        return;
    m_exited = true;
    storeExitData();
    closeMirelo();
    clearData();
    m_tray->hideTray();
    m_exitCode = exit_code;
    // Makes exec() return this code and does not end the process on the spot: control comes back
    // here, and the code that called exec() can tell a quit from an account change.
    QCoreApplication::exit(exit_code);
}

void HomeFrame::storeExitData()
{
    DataCollection::getInstance()->collectData(QMap<QString, QString>(), 8);
    // Only the user name is filled in; the record's other fields keep their defaults.
    UserinfoStr record;
    record.username = CommonData::getInstance()->getUserInfo().userName;
    DatabaseAccesss::instance()->update_userinfo(record, 0);
    PushConnection::getInstance()->closeConnection();
    webDownloadRecord::getInstance()->stopDownload();
}

void HomeFrame::clearData()
{
    connectWebJs::destroy();
    // destroy() is called just when an instance was actually made.
    if (PluginSet::instance)
        PluginSet::destroy();
    DatabaseAccesss::destroy();
}

void HomeFrame::closeMirelo()
{
    // A client in status 6 gets no command, matching the test in changeAccount().
    if (m_mirelo && m_mirelo->getStatus() != 6)
        m_mirelo->receivCmd(1, QStringLiteral("just_close_mirelo"));
}

// Continues what changeAccount() began. State 1 ends the client alone and the window stays; states
// 2 and 3 ask the user about leaving the whole program; other states are ignored.
void HomeFrame::mqReponse(QString ExitStatus, QString OperationHint)
{
    // Only the plug-in's own answer counts; without one there is nothing to answer.
    if (!m_mirelo)
        return;
    const int state = m_mirelo->getCloseStatus();
    qDebug().noquote() << "HomeFrame::mqReponse(QString ExitStatus, QString OperationHint): "
                       << ExitStatus << OperationHint << state;
    if (state == 1) {
        m_mirelo->receivCmd(2, QStringLiteral("just quit mirelo"));
        return;
    }
    if (state != 2 && state != 3)
        return;
    const int answer = exitHint(ExitStatus, OperationHint);
    qDebug().noquote() << "HomeFrame::mqReponse(QString ExitStatus, QString OperationHint)11: "
                       << answer;
    if (answer == 1) {
        m_mirelo->receivCmd(2, QStringLiteral("just quit mirelo"));
        // Uses the code that changeAccount() stored, so a confirmed account change is not taken
        // for a plain quit.
        exitProcess(m_exitCode);
    } else {
        // After a no the client's close state is reset, so the declined request does not linger as
        // its current state.
        m_mirelo->resetCloseStatus();
    }
}

void HomeFrame::mireloInform(int msg_type, int msg_number, QString trayicon_flashing)
{
    // A type of -1 with "Y" asks for attention and carries no count, so it returns before the
    // number is looked at. In other calls a negative number leaves the displayed count unchanged.
    if (msg_type == -1 && trayicon_flashing == QLatin1String("Y")) {
        if (isVisible()) {
            activateWindow();
            m_tray->trayFlashing(true);
        }
        return;
    }
    if (msg_number >= 0)
        m_rightEntry->msgNumResult(0, 0, msg_number);
}

void HomeFrame::needMirelo()
{
    // The messaging client is started by its own link, not by this window.
    qDebug().noquote() << "HomeFrame::needMirelo";
}

// May run more than once: the unique connection keeps startMirelo from calling needMirelo()
// several times for one signal.
void HomeFrame::initMirelo()
{
    m_mireloLauncher = MireloManagement::getInstance();
    connect(MireloManagement::getInstance(),
            &MireloManagement::startMirelo,
            this,
            &HomeFrame::needMirelo,
            Qt::UniqueConnection);
}
