/*
 * Hosts native pages and web pages in one stacked widget below a menu strip. The add functions for
 * native pages bring an open page of the wanted class forward or create one, while addWebWidget
 * creates a page on every call it accepts. New pages enter at index 0, and m_pages mirrors the
 * stack index for index, so both must change together. Web pages carry a "web" property and have
 * the script bridge attached or detached as their address changes. Removal first sends the page a
 * close event, which it may refuse. An application-wide event filter decides when a transparent
 * mask covers the strip.
 */
#include "CommonPageWidget.h"

#include "CommonPageMenuBar.h"
#include "CustomTabBar.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "appcenter/AppCenterWidget.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/CommodityManagerImportWidget.h"
#include "commodity/manager/CommodityManagerWindow.h"
#include "homepage/WebJsPort.h"
#include "homepage/WebPage.h"
#include "homepage/connectWebJs.h"
#include "net/NetWorkProc.h"
#include "services/CommonMenuData.h"
#include "services/LogOutWidgetInterFace.h"
#include "services/WindowManager.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/print/TradeTemplateManagerWindow.h"
#include "web/DownloadManagerWidget.h"
#include "web/WebEngineView.h"
#include "widgets/CommonTipMenu.h"
#include "widgets/controls/BtnIconStatus.h"
#include "widgets/controls/TopMarginWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Holds the addresses of existing containers. Lookups compare addresses only, so a pointer whose
// container is gone can be tested without being dereferenced.
QSet<const CommonPageWidget *> &liveContainers()
{
    static QSet<const CommonPageWidget *> live;
    return live;
}

const char kBridgeScript[] = "toravi-webchannel";

// Reads the resource once and keeps the result. A failed read is kept as an empty string too, and
// guardBridge then inserts no script.
QString channelScriptSource()
{
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return source;
}

// The rules match object names and the dynamic properties firsthide and lasthide, so renaming any
// of these drops its style. The two fades run in opposite directions, from alpha 0 to 0.5 and from
// 0.5 to 0. Qt does not re-evaluate property selectors on its own, so a changed property shows
// only after the button is polished again.
const char kMenuBarStyle[]
    = "QWidget#menbarWidget{border-bottom:1px solid rgb(240,240,240);}"
      // Without a border of its own a button falls back to the native bevel, drawn black here.
      "QPushButton{font-family:\"Microsoft YaHei\";font-size:12px;color:#333333;padding:0 6px;"
      "background:transparent;border:none;}"
      "QPushButton:hover,QPushButton:checked,QPushButton:pressed{background:#F6F6F6;color:#666666;"
      "font-weight:bold;border-top-left-radius:4px;border-top-right-radius:4px;}"
      "QPushButton[firsthide=\"true\"]{color:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 "
      "rgba(102,102,102,0),stop:1 rgba(102,102,102,0.5));}"
      "QPushButton[lasthide=\"true\"]{color:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 "
      "rgba(102,102,102,0.5),stop:1 rgba(102,102,102,0));}"
      "QPushButton#btn_previous{border-image:url(:/Resource/Common/h_last.png);border-width:0px;}"
      "QPushButton#btn_previous:disabled{border-image:url(:/Resource/Common/h_last.png);}"
      "QPushButton#btn_previous:hover{border-image:url(:/Resource/Common/h_last_hover.png);}"
      "QPushButton#btn_latter{border-image:url(:/Resource/Common/h_next.png);border-width:0px;}"
      "QPushButton#btn_latter:hover{border-image:url(:/Resource/Common/h_next_hover.png);}";
} // namespace

CommonPageWidget::CommonPageWidget(QWidget *parent)
    : QWidget(parent)
{
    liveContainers().insert(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonPageWidget"));
    resize(619, 463);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A QWidget subclass without its own paintEvent needs this attribute to draw a style sheet
    // background. The rule below matches by object name, so it applies only while the name is
    // CommonPageWidget.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#CommonPageWidget{background:rgb(243, 243, 243);}"));
    setWindowTitle(QStringLiteral("CommonPageWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_top = new TopMarginWidget(this);
    m_top->setObjectName(QStringLiteral("topWidget"));
    m_top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_top->setFixedHeight(59);
    m_top->setStyleSheet(QStringLiteral(
        "QScrollArea#scrollArea,QWidget#btnWidget{background:rgb(255, 255, 255);border-bottom:1px "
        "solid rgb(240,240,240);}"));
    auto *topLayout = new QHBoxLayout(m_top);
    topLayout->setObjectName(QStringLiteral("horizontalLayout"));
    topLayout->setSpacing(6);
    topLayout->setContentsMargins(8, 6, 12, 15);
    m_menuWidget = new QWidget(m_top);
    m_menuWidget->setObjectName(QStringLiteral("menuWidget"));
    m_menuWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    topLayout->addWidget(m_menuWidget);
    auto *menuLayout = new QHBoxLayout(m_menuWidget);
    menuLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    menuLayout->setSpacing(6);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    m_shortcut = new BtnIconStatus(m_menuWidget);
    m_shortcut->setObjectName(QStringLiteral("shortcutBtn"));
    m_shortcut->setFixedSize(84, 38);
    m_shortcut->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_shortcut->setFocusPolicy(Qt::ClickFocus);
    m_shortcut->setCheckable(true);
    m_shortcut->setText(QStringLiteral("快捷菜单"));
    m_shortcut->setStyleSheet(QStringLiteral(
        "QPushButton{font-family:\"Microsoft YaHei\";font-size:12px;color:#333333;padding:0 "
        "6px;background:transparent;border-top-left-radius:4px;border-top-right-radius:4px;}"
        "QPushButton:hover,QPushButton:checked,QPushButton:pressed{background:#F6F6F6;color:#"
        "666666;"
        "font-weight:bold;}"));
    menuLayout->addWidget(m_shortcut);
    auto *line = new QFrame(m_menuWidget);
    line->setObjectName(QStringLiteral("frame"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedSize(1, 12);
    line->setStyleSheet(QStringLiteral("color: #eeeeee;"));
    menuLayout->addWidget(line);
    m_menuBar = new CommonPageMenuBar(m_menuWidget);
    m_menuBar->setObjectName(QStringLiteral("menbarWidget"));
    m_menuBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_menuBar->setFixedHeight(38);
    m_menuBar->setStyleSheet(QString::fromUtf8(kMenuBarStyle));
    menuLayout->addWidget(m_menuBar);
    m_shortcut->raise();
    m_layout->addWidget(m_top);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(m_stack);

    // Must follow the creation of the strip, the menu bar and the stack, because it fills and
    // connects all of them.
    initMenuBar();
    WindowManager::getInstance()->setPageContainer(this);
}

void CommonPageWidget::initMenuBar()
{
    // For other role types the strip shrinks to its 15 pixel shadow margin. The mask height,
    // computed as strip height minus 15, then becomes 0.
    if (CommonData::getInstance()->getUserInfo().roleType != QLatin1String("01")) {
        m_menuWidget->hide();
        m_top->setFixedHeight(15);
    }
    m_top->setTopMargin(0);
    m_top->setBottomMargin(15);
    m_top->setBottomShadowVisible(true);
    // The names are compared through QObject::inherits, so each must equal the class name in the
    // meta-object. A misspelt name is never found, and openNative would then create another page
    // on each call.
    m_pageClasses = {{PageCommodity, QStringLiteral("CommodityManagerWindow")},
                     {PageTrade, QStringLiteral("TradeManageWindow")},
                     {PageAppCenter, QStringLiteral("AppCenterWidget")},
                     {PageImportRecord, QStringLiteral("CommodityManagerImportWidget")},
                     {PageExportRecord, QStringLiteral("CommodityManagerExportWidget")},
                     {PageWaybillTemplate, QStringLiteral("TradeTemplateManagerWindow")},
                     {PageDownload, QStringLiteral("DownloadManagerWidget")}};
    CommonMenuData *data = CommonMenuData::getInstance();
    connect(data, &CommonMenuData::refreashMenuData, this, &CommonPageWidget::onInitMenuData);
    connect(data, &CommonMenuData::refreashShortMenuData, this, &CommonPageWidget::onShortMenuData);
    // Called once directly to fill the strip with the data present now; the connections above
    // repeat it on later refreshes.
    onInitMenuData();
    connect(m_stack, &QStackedWidget::currentChanged, this, &CommonPageWidget::onStackIndexChanged);
    m_shortcut->setShortcut(true);
    m_mask = new QLabel(m_top);
    m_mask->setObjectName(QStringLiteral("maskLabel"));
    m_mask->setStyleSheet(QStringLiteral("background:transparent;"));
    m_mask->show();
    // Filtering on the application object lets eventFilter see presses on widgets outside this
    // container as well.
    qApp->installEventFilter(this);
    m_mask->installEventFilter(this);
}

void CommonPageWidget::onInitMenuData()
{
    MenuInfo_t menu;
    CommonMenuData::getInstance()->getCommonShortData(menu);
    m_menuBar->setMenuContent(menu.names, menu.picUrls, 38);
    onShortMenuData();
}

void CommonPageWidget::onShortMenuData()
{
    // This slot runs again on every refresh, and without the disconnect the connections below
    // would pile up and open one id several times. It also drops connections to this button made
    // elsewhere, so lasting ones belong in this function.
    disconnect(m_shortcut, nullptr, nullptr, nullptr);
    CommonMenuData *data = CommonMenuData::getInstance();
    m_shortcut->setBtnIcon(data->shortCutPicture());
    connect(m_shortcut, &BtnIconStatus::openMenuId, data, &CommonMenuData::showurl);
    connect(m_shortcut, &BtnIconStatus::shortcutMenuWanted, data, &CommonMenuData::getShortCutMenu);
    const QPair<QStringList, QStringList> entries = data->getShortCutData();
    if (!entries.first.isEmpty())
        m_shortcut->addActions(entries.first, entries.second);
}

void CommonPageWidget::insertPage(QWidget *page)
{
    // The list is updated before the stack, because setCurrentIndex emits currentChanged and its
    // receivers may already look the page up in m_pages.
    m_pages.insert(0, page);
    m_stack->insertWidget(0, page);
    m_stack->setCurrentIndex(0);
}

// Returns the page with its index and makes it current. A reused page keeps its place: with a web
// page at 0 and the trade page at 1, reopening trade returns 1, while a new page is always at 0.
// The page is created without a parent because inserting it into the stack gives it one.
template<typename Page> QPair<int, QWidget *> CommonPageWidget::openNative(pageType type)
{
    if (setCurrentWidgetIndex(m_pageClasses.value(type)))
        return qMakePair(m_stack->currentIndex(), m_stack->currentWidget());
    auto *page = new Page(nullptr);
    insertPage(page);
    return qMakePair(0, static_cast<QWidget *>(page));
}

QPair<int, QWidget *> CommonPageWidget::addCommodityWidget()
{
    return openNative<CommodityManagerWindow>(PageCommodity);
}

QPair<int, QWidget *> CommonPageWidget::addTradeManagerWidget()
{
    return openNative<TradeManageWindow>(PageTrade);
}

QPair<int, QWidget *> CommonPageWidget::addAppCenterWidget()
{
    return openNative<AppCenterWidget>(PageAppCenter);
}

QPair<int, QWidget *> CommonPageWidget::addHisImportRecordWidget()
{
    const QPair<int, QWidget *> opened = openNative<CommodityManagerImportWidget>(PageImportRecord);
    // Runs for a reused page as well as a new one, so reopening the records also refreshes them.
    // The cast holds because openNative returns a page found by this class name or just created as
    // this class.
    static_cast<CommodityManagerImportWidget *>(opened.second)->onExcelUploadFInished();
    return opened;
}

QPair<int, QWidget *> CommonPageWidget::addHisExportRecordWidget()
{
    const QPair<int, QWidget *> opened = openNative<CommodityManagerExportWidget>(PageExportRecord);
    static_cast<CommodityManagerExportWidget *>(opened.second)->freshTableData();
    return opened;
}

QPair<int, QWidget *> CommonPageWidget::addTmplateManagerWidget()
{
    return openNative<TradeTemplateManagerWindow>(PageWaybillTemplate);
}

QPair<int, QWidget *> CommonPageWidget::addDownloadManagerWidget()
{
    return openNative<DownloadManagerWidget>(PageDownload);
}

QString CommonPageWidget::loggable(const QUrl &url)
{
    // A page address may carry an authorisation code, a state or a user id in its query.
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

CommonPageWidget::~CommonPageWidget()
{
    // Done before the QWidget base destructor deletes the child widgets, so a view destroyed there
    // already finds isLive false for its container.
    liveContainers().remove(this);
}

bool CommonPageWidget::isLive(const CommonPageWidget *container)
{
    return container && liveContainers().contains(container);
}

bool CommonPageWidget::isPlatformPage(const QUrl &url)
{
    return CommonMethod::isPlatformUrl(url);
}

// Brings the script and the channel into line with the address. It may be called repeatedly for
// one address: the script is looked up by name and the channel compared first, so nothing is added
// twice.
void CommonPageWidget::guardBridge(QWebEnginePage *page, QWebChannel *channel, const QUrl &url)
{
    // The bridge reaches the program's own objects: only platform pages may have it.
    const bool trusted = isPlatformPage(url);
    QWebEngineScriptCollection &scripts = page->scripts();
    const QList<QWebEngineScript> found = scripts.findScripts(QString::fromLatin1(kBridgeScript));
    if (trusted) {
        if (found.isEmpty() && !channelScriptSource().isEmpty()) {
            QWebEngineScript script;
            script.setName(QString::fromLatin1(kBridgeScript));
            script.setSourceCode(channelScriptSource());
            // Runs before the page's own scripts, and in the main world so that those scripts can
            // see what it defines. Subframes do not get it.
            script.setInjectionPoint(QWebEngineScript::DocumentCreation);
            script.setWorldId(QWebEngineScript::MainWorld);
            script.setRunsOnSubFrames(false);
            scripts.insert(script);
        }
        if (page->webChannel() != channel)
            page->setWebChannel(channel);
    } else {
        // Removing the script affects only documents loaded afterwards, so the channel is detached
        // as well.
        for (const QWebEngineScript &script : found)
            scripts.remove(script);
        if (page->webChannel())
            page->setWebChannel(nullptr);
    }
}

// Opens a web page at index 0 and returns its view, or returns index -1 with a null view when it
// is refused. Callers must check the result before using the view.
QPair<int, QWebEngineView *> CommonPageWidget::addWebWidget(QString url, bool bnewweb)
{
    // A page's new window needs a tab as well: the window showing the tabs decides and tells.
    if (bnewweb && m_newWebGuard && !m_newWebGuard())
        return qMakePair(-1, static_cast<QWebEngineView *>(nullptr));
    // Native pages do not count towards the limit: with 20 web pages open the next one is refused,
    // however many native pages there are.
    if (getWebViewCount() >= MaxWebPages)
        return qMakePair(-1, static_cast<QWebEngineView *>(nullptr));
    // Completes typed input, such as a bare host name, into a full address before the scheme is
    // tested. Anything but http and https is refused. An empty url skips the test and gives a page
    // on which nothing is loaded here.
    const QUrl target = QUrl::fromUserInput(url);
    if (!url.isEmpty()
        && (target.scheme() != QLatin1String("https") && target.scheme() != QLatin1String("http")))
        return qMakePair(-1, static_cast<QWebEngineView *>(nullptr));
    auto *holder = new QWidget(m_stack);
    // Marks the holder as a web page for getWebViewCount, getIndexWebUrl and trigerAction. The
    // stack and m_pages contain this holder, not the view, which is found below it by its object
    // name.
    holder->setProperty("web", true);
    holder->resize(m_stack->size());
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(15, 0, 15, 15);
    layout->setSpacing(0);
    auto *view = new WebEngineView(holder, this);
    view->resize(m_stack->size());
    view->setObjectName(QStringLiteral("webEngineView"));
    auto *page = new WebPage(QWebEngineProfile::defaultProfile(), view);
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    view->setPage(page);
    // The channel is a child of the page and also the context object of the connections below, so
    // they end when it is destroyed.
    auto *channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("webChannel"), connectWebJs::createPort(page, channel));
    // Applied before the load, so that the script is already registered when the first document is
    // created.
    guardBridge(page, channel, target);
    // Covers address changes during or after a load, such as a redirect to another host.
    connect(page, &QWebEnginePage::urlChanged, channel, [page, channel](const QUrl &now) {
        guardBridge(page, channel, now);
    });
    // When a load starts, url() may still give the old address, so the requested one is used.
    connect(page, &QWebEnginePage::loadStarted, channel, [page, channel] {
        guardBridge(page, channel, page->requestedUrl());
    });
    layout->addWidget(view);
    // Comes before load() so that the cookies are handed over ahead of the first request, and only
    // for platform addresses.
    if (!url.isEmpty() && isPlatformPage(target))
        NetWorkProc::getInstance()->addCookieForWebengine(view, target.toString());
    if (!url.isEmpty())
        view->load(target);
    insertPage(holder);
    // Emitted after the insertion, so receivers find the new page at index 0 and current.
    if (bnewweb)
        emit signalCreatNewWeb(view);
    return qMakePair(0, static_cast<QWebEngineView *>(view));
}

// Applies the same test as addWebWidget: 19 open pages give an empty string, 20 give the message.
// The number in the text is written out and must change together with MaxWebPages.
QString CommonPageWidget::webPageRefusal() const
{
    return getWebViewCount() >= MaxWebPages ? QStringLiteral("最多打开20个网页，请先关闭部分网页")
                                            : QString();
}

// The number in the text is written out here too and must agree with CustomTabBar::MaxTabs.
QString CommonPageWidget::tabRefusal(int openTabs)
{
    return openTabs >= CustomTabBar::MaxTabs
        ? QStringLiteral("最多打开30个标签页，请先关闭部分标签页")
        : QString();
}

int CommonPageWidget::getWebViewCount() const
{
    int count = 0;
    for (int i = 0; i < m_stack->count(); ++i) {
        if (m_stack->widget(i)->property("web").toBool())
            ++count;
    }
    return count;
}

QString CommonPageWidget::getIndexWebUrl(int index) const
{
    // value() yields null for an index out of range, so a bad index and a native page both give an
    // empty string.
    QWidget *page = m_pages.value(index);
    if (!page || !page->property("web").toBool())
        return QString();
    auto *view = page->findChild<QWebEngineView *>(QStringLiteral("webEngineView"));
    return view ? view->url().toString() : QString();
}

// An index out of range, including the default -1, means the current page. The action itself
// matters only for web pages: the app centre refreshes and the trade page queries its merge data
// whatever action is passed, and other native pages do nothing.
void CommonPageWidget::trigerAction(QWebEnginePage::WebAction action, int index)
{
    QWidget *page = m_stack->currentWidget();
    if (index >= 0 && index < m_stack->count())
        page = m_stack->widget(index);
    if (!page)
        return;
    if (page->property("web").toBool()) {
        auto *view = page->findChild<QWebEngineView *>(QStringLiteral("webEngineView"));
        if (!view)
            return;
        view->triggerPageAction(action, false);
        qDebug().noquote() << "CommonPageWidget::trigerAction url = " << loggable(view->url());
        return;
    }
    if (auto *appCenter = qobject_cast<AppCenterWidget *>(page))
        appCenter->refresh();
    else if (qobject_cast<TradeManageWindow *>(page))
        TradeMergeRules::getInstance()->queryMergeShipment();
}

bool CommonPageWidget::removeWidgetIndex(int index)
{
    // An unknown index counts as closed, since no page stays open for it.
    if (index < 0 || index >= m_pages.size())
        return true;
    // A guarded pointer, because the page may be destroyed while it is being asked.
    QPointer<QWidget> page = m_pages.at(index);
    // This page is asked through ControlManagerClass before it gets the close event, and the
    // answer "ignoreClose" keeps it open.
    if (qobject_cast<TradeTemplateManagerWindow *>(page)) {
        const QString answer = ControlManagerClass::getInstance()->NotifyCloseTradeTmplateW();
        if (answer == QLatin1String("ignoreClose"))
            return false;
    }
    if (!pageAgreesToClose(page))
        return false;
    // The page's question ran an event loop: find it again.
    if (!page || !m_pages.contains(page))
        return true;
    // removeWidget only takes the page out of the stack and does not delete it. deleteLater then
    // frees it with its children once control is back in the event loop, so handlers still running
    // on the page can finish.
    m_stack->removeWidget(page);
    m_pages.removeOne(page);
    page->deleteLater();
    return true;
}

// Sends a close event without calling close(), so a page that agrees is not hidden by this. A
// QCloseEvent starts out accepted, so a page stays only if its handler ignores the event. A page
// destroyed while handling it counts as agreeing.
bool CommonPageWidget::pageAgreesToClose(QWidget *page)
{
    QPointer<QWidget> guarded(page);
    QCloseEvent close;
    QCoreApplication::sendEvent(page, &close);
    return !guarded || close.isAccepted();
}

bool CommonPageWidget::mayCloseEveryPage()
{
    // Works on a copy of guarded pointers, because a page's question may run an event loop in
    // which pages are closed or added. Pages destroyed meanwhile are skipped. Nothing is removed
    // here, so after a refusal the pages that had agreed are still open.
    const QList<QPointer<QWidget>> pages(m_pages.cbegin(), m_pages.cend());
    for (const QPointer<QWidget> &page : pages) {
        if (page && !pageAgreesToClose(page))
            return false;
    }
    return true;
}

void CommonPageWidget::setCurrentWidgetIndex(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    m_stack->setCurrentIndex(index);
}

// Makes the first page of the class current, counting from the newest. inherits also accepts
// subclasses of the named class.
bool CommonPageWidget::setCurrentWidgetIndex(const QString &className)
{
    if (className.isEmpty())
        return false;
    const QByteArray name = className.toLatin1();
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i)->inherits(name.constData())) {
            m_stack->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// Only looks the page up and leaves the current one unchanged; -1 means that the type has no class
// name or no open page.
int CommonPageWidget::getCurrentPageNameWidget(pageType type) const
{
    const QString className = m_pageClasses.value(type);
    if (className.isEmpty())
        return -1;
    const QByteArray name = className.toLatin1();
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i)->inherits(name.constData()))
            return m_stack->indexOf(m_pages.at(i));
    }
    return -1;
}

int CommonPageWidget::getWidgetIndex(QWidget *page) const
{
    return page ? m_stack->indexOf(page) : -1;
}

int CommonPageWidget::getCurrentWidgetIndex() const
{
    return m_stack->currentIndex();
}

int CommonPageWidget::addStackWidget(QWidget *page)
{
    insertPage(page);
    return 0;
}

void CommonPageWidget::onStackIndexChanged(int index)
{
    // The index is -1 once the stack is empty; widget() then returns null and the cast gives null
    // as well.
    if (auto *page = dynamic_cast<LogOutWidgetInterFace *>(m_stack->widget(index)))
        page->visitReport();
}

QRect CommonPageWidget::stripRect() const
{
    // Global coordinates, to match QCursor::pos(). The height comes from the mask, so the shadow
    // margin below the strip counts as outside.
    return QRect(m_top->mapToGlobal(QPoint(0, 0)), QSize(width(), m_mask->height()));
}

bool CommonPageWidget::pointerInStripMenu() const
{
    // The hover menus hang below the strip; a click on one of their entries uses the strip.
    if (m_shortcut->hoverMenu()->mouseIsIn())
        return true;
    const QList<QAbstractButton *> buttons = m_menuBar->buttons();
    for (QAbstractButton *button : buttons) {
        // The cast requires that the menu bar's group holds nothing but BtnIconStatus buttons.
        if (static_cast<BtnIconStatus *>(button)->hoverMenu()->mouseIsIn())
            return true;
    }
    return false;
}

void CommonPageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Leaves out the 15 pixel shadow margin: a strip height of 59 gives a mask of 44.
    m_mask->setGeometry(0, 0, width(), m_top->height() - 15);
}

// While the mask is up it takes the mouse in place of the strip. A press on it lifts it and is
// passed to the button below, after which the strip gets the mouse directly. A press outside the
// strip and its hover menus puts the mask back.
bool CommonPageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_mask) {
            // Must come before widgetAt, which would otherwise return the mask and not the button
            // beneath it.
            m_mask->hide();
            if (auto *button
                = qobject_cast<BtnIconStatus *>(QApplication::widgetAt(QCursor::pos())))
                emit button->clicked(true);
        } else if (!stripRect().contains(QCursor::pos()) && !pointerInStripMenu()) {
            m_mask->show();
        }
    } else if (event->type() == QEvent::WindowDeactivate && watched == window()) {
        // Losing the window's activation restores the mask too, unless the pointer is still over
        // the strip.
        if (m_mask->isHidden() && !stripRect().contains(QCursor::pos()))
            m_mask->show();
    }
    // The base filter returns false, so the event still reaches its target. Returning true here
    // would swallow input for the whole application.
    return QWidget::eventFilter(watched, event);
}
