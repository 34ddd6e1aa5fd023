#include "basicHomepageWidget.h"

#include "AdvertisementWidget.h"
#include "AnnoucementWidget.h"
#include "CommonAppWidget.h"
#include "CommonQueryData.h"
#include "HomeGuidePage.h"
#include "HomeResources.h"
#include "ImageViewLabel.h"
#include "RemindWidget.h"
#include "RenewalQueryData.h"
#include "RenewalWidget.h"
#include "WebPage.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "appcenter/CommonAppData.h"
#include "connectWebJs.h"
#include "homepage/HomePageSecondMenu.h"
#include "homepage/homePageMenuWidget.h"
#include "homepageMaskWidget.h"
#include "im/ContactUsWidget.h"
#include "net/APIHepler.h"
#include "net/NetWorkProc.h"
#include "net/ServerHosts.h"
#include "services/WindowManager.h"
#include "settings/skinManagerApi.h"
#include "telemetry/DataCollection.h"
#include "webView.h"

#include <QDebug>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {
const QString kRemindModule = QStringLiteral("remindModule");
const QString kCommonAppModule = QStringLiteral("commonappModule");
const QString kContactModule = QStringLiteral("connectusModule");

homepageMaskWidget *pageMask()
{
    return homepageMaskWidget::getInstance();
}

QWidget *column(QWidget *parent, const char *name)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return widget;
}

bool shown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}
} // namespace

basicHomepageWidget::basicHomepageWidget(bool dataPage, QWidget *parent)
    : QWidget(parent)
    , m_supplierType(CommonData::getInstance()->getUserInfo().supplierType)
{
    HomeResources::ensureLoaded();
    setObjectName(QStringLiteral("basicHomePage"));
    setAttribute(Qt::WA_StyledBackground);
    QTimer::singleShot(300, this, [] { APIHepler::queryOrderRelationAndCategory(); });

    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_moduleWidget = new QWidget;
    m_moduleWidget->setObjectName(QStringLiteral("moduleWidget"));
    m_moduleLayout = new QVBoxLayout(m_moduleWidget);
    m_moduleLayout->setContentsMargins(10, 15, 10, 15);
    m_moduleLayout->setSpacing(10);
    m_cardsLayout = new QVBoxLayout;
    m_cardsLayout->setContentsMargins(5, 0, 5, 0);
    m_cardsLayout->setSpacing(10);
    m_leftColumn = column(m_moduleWidget, "leftBgWidget");
    m_rightColumn = column(m_moduleWidget, "rightBgWidget");
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(m_leftColumn, 41);
    row->addWidget(m_rightColumn, 21);
    m_cardsLayout->addLayout(row);
    m_moduleLayout->addLayout(m_cardsLayout);
    m_webviewWidget = new QWidget(m_moduleWidget);
    m_webviewWidget->setObjectName(QStringLiteral("webviewWidget"));
    m_webviewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_webviewLayout = new QVBoxLayout(m_webviewWidget);
    m_webviewLayout->setContentsMargins(0, 0, 0, 0);
    m_webviewLayout->setSpacing(0);
    m_webviewLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_moduleLayout->addWidget(m_webviewWidget);
    m_scrollArea->setWidget(m_moduleWidget);
    WindowManager::getInstance()->addWindowName(QStringLiteral("HomePageModuleWidget"),
                                                m_moduleWidget);

    auto *menuBar = new homePageMenuWidget(this);
    auto *secondMenu = new HomePageSecondMenu(this);
    m_menuBar = menuBar;
    m_secondMenu = secondMenu;
    pageLayout->addWidget(menuBar);
    secondMenu->stackUnder(menuBar);
    m_scrollArea->stackUnder(secondMenu);
    connect(menuBar,
            &homePageMenuWidget::signalSecondMenuShow,
            secondMenu,
            &HomePageSecondMenu::onSecondMenuShow);
    connect(menuBar,
            &homePageMenuWidget::signalSecondMenuShow,
            this,
            &basicHomepageWidget::onSecondMenuShow);
    connect(menuBar,
            &homePageMenuWidget::signalSecondMenuHide,
            secondMenu,
            &HomePageSecondMenu::onSecondMenuHide);
    connect(menuBar,
            &homePageMenuWidget::signalSecondmenuMouseIn,
            secondMenu,
            &HomePageSecondMenu::onSecondmenuMouseIn);
    connect(menuBar,
            &homePageMenuWidget::signalInFirstMenuArea,
            secondMenu,
            &HomePageSecondMenu::onInFirstMenuArea);
    connect(secondMenu,
            &HomePageSecondMenu::signalSecondMenuHide,
            menuBar,
            &homePageMenuWidget::onSecondMenuHide);
    connect(secondMenu,
            &HomePageSecondMenu::signalMaskWidgetHide,
            this,
            &basicHomepageWidget::onMaskWidgetHide);
    pageLayout->addWidget(m_scrollArea);
    pageMask()->setParent(this);
    pageMask()->hide();
    connect(pageMask(), &homepageMaskWidget::signalMousePressed, this, [this] {
        if (m_advertisement && m_advertisement->isVisible()) {
            pageMask()->hide();
            m_advertisement->hide();
        }
    });

    m_banner = new ImageViewLabel(m_moduleWidget);
    m_banner->setObjectName(QStringLiteral("bannerAdWidget"));
    m_cardsLayout->insertWidget(0, m_banner);
    m_banner->hide();
    m_banner->initHomeImageBanner(QStringLiteral("SY01"));
    m_banner->setFixedHeight(80);
    m_advertisement = new AdvertisementWidget(this);
    connect(m_banner,
            &ImageViewLabel::signalImageviewVisible,
            this,
            &basicHomepageWidget::onBannerVisible);
    connect(m_banner, &ImageViewLabel::signalImageEmpty, m_banner, &QWidget::hide);
    // A full disk is told where the pictures would stand.
    connect(
        m_banner, &ImageViewLabel::signalPicturesNotSaved, this, [this] { onBannerVisible(true); });
    connect(m_advertisement,
            &AdvertisementWidget::signalAdvertisementVisible,
            this,
            &basicHomepageWidget::onAdvertisementVisible);

    if (dataPage)
        buildDataPage();

    static const QStringList renewalTypes {QStringLiteral("C"),
                                           QStringLiteral("LS"),
                                           QStringLiteral("K"),
                                           QStringLiteral("LP"),
                                           QStringLiteral("LT"),
                                           QStringLiteral("ZL"),
                                           QStringLiteral("H")};
    if (renewalTypes.contains(m_supplierType)) {
        m_renewalMerchant = true;
        RenewalQueryData::getInstance()->refreshRenewalData();
        connect(RenewalQueryData::getInstance(),
                &RenewalQueryData::renewalDataChanged,
                this,
                &basicHomepageWidget::onRenewalDataChanged);
    }

    loadStyleSheet(QStringLiteral("HomePage"));

    const QString prefix = QStringLiteral("ZORP") + m_supplierType;
    m_moduleCodes.insert(kRemindModule, prefix + QStringLiteral("01"));
    m_moduleCodes.insert(kCommonAppModule, prefix + QStringLiteral("02"));
    m_moduleCodes.insert(kContactModule, prefix + QStringLiteral("03"));

    if (HomeGuidePage::setHomeGuidePageShow(this, m_supplierType == QLatin1String("C"))) {
        connect(ControlManagerClass::getInstance(),
                &ControlManagerClass::signalHomeGuidePageClosed,
                this,
                &basicHomepageWidget::onHomeGuidePageClosed);
        m_advertisement->hide();
        m_banner->hide();
        guidePageShow();
    }
    m_lastRefresh = QDateTime::currentDateTime();
    connect(skinManagerApi::getInstance(),
            &skinManagerApi::skinSetting,
            this,
            &basicHomepageWidget::changeIconSkin);
}

basicHomepageWidget::~basicHomepageWidget()
{
    WindowManager::getInstance()->deleteWindowName(QStringLiteral("HomePageModuleWidget"));
}

AdvertisementWidget *basicHomepageWidget::advertisementWidget() const
{
    return m_advertisement;
}

QString basicHomepageWidget::getDataWebUrl()
{
    return CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pchomepageH5.htm");
}

QString basicHomepageWidget::getKvrUrl()
{
    return ServerHosts::url(ServerHosts::MerchantPlatform,
                            QStringLiteral("/qorn/tradeCenter/showMainTradeCenter.action"));
}

QColor basicHomepageWidget::pageGround()
{
    // QWidget#basicHomePage's background in HomePage.css.
    return QColor(0xF3, 0xF3, 0xF3);
}

void basicHomepageWidget::buildDataPage()
{
    m_view = new webView(m_webviewWidget);
    m_view->setObjectName(QStringLiteral("webview"));
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *page = new WebPage(QWebEngineProfile::defaultProfile(), m_view);
    // The page draws its own cards on no body of its own: under them lies the home page's own
    // ground, not a white sheet that makes them look wider than the native cards. Opaque: a
    // transparent view is drawn above every widget of the window, the guide's mask, the
    // menus' shade and the module manager among them.
    page->setBackgroundColor(pageGround());
    m_view->setPage(page);
    connectWebJs::attachChannel(page, QStringLiteral("webData"), true);
    const QString address = getDataWebUrl();
    // The data page speaks to the program: it is loaded only from the platform itself.
    if (CommonMethod::isPlatformUrl(QUrl(address))) {
        NetWorkProc::getInstance()->addCookieForWebengine(m_view, address);
        page->setUrl(QUrl(address));
    }
    m_webviewLayout->addWidget(m_view);
    m_moduleLayout->setContentsMargins(10, 15, 10 + m_rightReserve, 5);
    m_view->childEvent();
    connect(connectWebJs::getInstance(),
            &connectWebJs::signalHomepageH5Msg,
            this,
            &basicHomepageWidget::onHomepageH5Msg);
    connect(m_view, &webView::scrollSteps, this, &basicHomepageWidget::onWebviewScroll);
}

void basicHomepageWidget::loadStyleSheet(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without its sheet a window shows unstyled, often white on white.
        qWarning().noquote() << "basicHomepageWidget::loadStyleSheet: no style sheet" << name;
        return;
    }
    setStyleSheet(styleSheet() + QString::fromUtf8(file.readAll()));
}

void basicHomepageWidget::initNativeModule(bool reminder,
                                           bool commonApps,
                                           bool contactUs,
                                           bool announcements)
{
    if (reminder && !m_remind) {
        m_remind = new RemindWidget(m_moduleWidget);
        m_cardsLayout->insertWidget(m_renewal ? 2 : 1, m_remind);
    }
    if (commonApps && !m_commonApp) {
        m_commonApp = new CommonAppWidget(m_leftColumn);
        m_leftColumn->layout()->addWidget(m_commonApp);
        connect(CommonAppData::getInstance(),
                &CommonAppData::signalRefreshCommonAppWidget,
                this,
                &basicHomepageWidget::onRefreshCommonAppWidget);
        connect(this,
                &basicHomepageWidget::refreshAppList,
                m_commonApp,
                &CommonAppWidget::onRefreshAppList);
    }
    if (contactUs && !m_contactUs) {
        m_contactUs = new ContactUsWidget(m_rightColumn);
        static_cast<QVBoxLayout *>(m_rightColumn->layout())->insertWidget(0, m_contactUs);
        CommonQueryData::getInstance()->queryContactUsData();
    }
    if (announcements && !m_annoucement) {
        m_annoucement = new AnnoucementWidget(m_rightColumn);
        m_rightColumn->layout()->addWidget(m_annoucement);
    }
    const bool columns = commonApps || contactUs || announcements;
    m_leftColumn->setVisible(columns);
    m_rightColumn->setVisible(columns);
}

void basicHomepageWidget::setNativeModuleState(bool reminder, bool leftColumn, bool rightColumn)
{
    if (m_supplierType == QLatin1String("LP"))
        initNativeModule(reminder, leftColumn, false, rightColumn);
    else
        initNativeModule(reminder, leftColumn, rightColumn, false);
    if (m_remind)
        m_remind->setVisible(reminder);
    m_leftColumn->setVisible(leftColumn);
    m_rightColumn->setVisible(rightColumn);
}

void basicHomepageWidget::onRefreshPage()
{
    const QDateTime now = QDateTime::currentDateTime();
    if (m_lastRefresh.msecsTo(now) < 1000)
        return;
    m_lastRefresh = now;
    if (!m_tradeCentreShown && m_view) {
        NetWorkProc::getInstance()->addCookieForWebengine(m_view, getDataWebUrl());
        m_view->page()->profile()->cookieStore()->loadAllCookies();
        m_view->reload();
    }
    if (auto *menuBar = qobject_cast<homePageMenuWidget *>(m_menuBar))
        menuBar->refreshMenu();
    if (shown(m_remind))
        APIHepler::getCommissionAndNum();
    if (m_commonApp && shown(m_leftColumn))
        emit refreshAppList(true);
    if (m_contactUs && shown(m_rightColumn))
        CommonQueryData::getInstance()->queryContactUsData();
    if (m_banner)
        m_banner->initHomeImageBanner(QStringLiteral("SY01"));
    if (m_renewalMerchant)
        RenewalQueryData::getInstance()->refreshRenewalData();
    refreshPage();
}

void basicHomepageWidget::onHomepageH5Msg(QJsonObject msg)
{
    const QString type = msg.value(QLatin1String("msgType")).toString();
    const QJsonObject content = msg.value(QLatin1String("msgContent")).toObject();
    if (type == QLatin1String("requestVersion")) {
        sendMsgToH5(QStringLiteral("setVersion"), QJsonObject());
        setH5IconColor();
    } else if (type == QLatin1String("setPageHeight")) {
        if (!m_view)
            return;
        const int h = qRound(content.value(QLatin1String("pageHeight")).toVariant().toDouble());
        m_view->setFixedHeight(qMax(0, h));
        if (h == 0 && !shown(m_remind) && !shown(m_leftColumn) && !shown(m_rightColumn))
            changeWebpage(false);
    } else if (type == QLatin1String("modulePos")) {
        const int pos = content.value(QLatin1String("pos")).toVariant().toInt();
        m_scrollArea->verticalScrollBar()->setValue(pos + m_webviewWidget->y());
    } else if (type == QLatin1String("clickEvent")) {
        const QString url = content.value(QLatin1String("url")).toString();
        // A click without an address, or with "null", opens nothing; only web pages open.
        const QUrl target(url);
        if (url.isEmpty() || url == QLatin1String("null")
            || (target.scheme() != QLatin1String("http")
                && target.scheme() != QLatin1String("https")))
            return;
        CommonMethod::getInstance()->addNewTabPage(PageWeb, url);
    } else if (type == QLatin1String("clickReport")) {
        DataCollection::getInstance()->collectWebData(
            content.value(QLatin1String("param")).toString(), 9);
    } else if (type == QLatin1String("judgeScroll")) {
        m_pageScrolls = content.value(QLatin1String("inScrollArea")).toVariant().toBool();
        if (m_view)
            m_view->setChildPageScrollState(m_pageScrolls);
    }
}

void basicHomepageWidget::onWebviewScroll(int steps)
{
    if (m_pageScrolls)
        return;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    const int product = steps * bar->singleStep();
    bar->setValue(bar->value() - int(product * 2.5));
}

void basicHomepageWidget::sendMsgToH5(const QString &type, const QJsonObject &content)
{
    const QJsonObject msg {{QStringLiteral("origin"), QStringLiteral("pcHomepage")},
                           {QStringLiteral("version"), QStringLiteral("1.0.0")},
                           {QStringLiteral("msgType"), type},
                           {QStringLiteral("msgContent"), content}};
    connectWebJs::getInstance()->sendMsgToHtml(msg);
}

void basicHomepageWidget::setH5IconColor()
{
    const HomeFrameDataStr::skinColorStr skin = skinManagerApi::getInstance()->getSkinData();
    if (skin.skinType == QLatin1String("02") || skin.skinType == QLatin1String("03"))
        sendMsgToH5(
            QStringLiteral("iconGradualColour"),
            {{QStringLiteral("colour"), QJsonArray {skin.colorNumberBegin, skin.colorNumberEnd}}});
    else
        sendMsgToH5(QStringLiteral("iconColour"),
                    {{QStringLiteral("colour"), skin.singleColorNumber}});
}

void basicHomepageWidget::changeIconSkin()
{
    if (!m_tradeCentreShown)
        setH5IconColor();
}

void basicHomepageWidget::moveToModule(const QString &moduleId)
{
    QWidget *target = nullptr;
    if (moduleId == m_moduleCodes.value(kRemindModule))
        target = m_remind;
    else if (moduleId == m_moduleCodes.value(kCommonAppModule))
        target = m_leftColumn;
    else if (moduleId == m_moduleCodes.value(kContactModule))
        target = m_rightColumn;
    else {
        sendMsgToH5(QStringLiteral("getModulePos"), {{QStringLiteral("moduleId"), moduleId}});
        return;
    }
    if (!target)
        return;
    m_scrollArea->verticalScrollBar()->setValue(target->y());
}

bool basicHomepageWidget::holdsModule(const QString &moduleId) const
{
    if (moduleId == m_moduleCodes.value(kRemindModule))
        return shown(m_remind);
    if (moduleId == m_moduleCodes.value(kCommonAppModule))
        return m_commonApp && shown(m_leftColumn);
    if (moduleId == m_moduleCodes.value(kContactModule))
        return shown(m_rightColumn);
    if (!offersModule(moduleId))
        return false;
    return m_view && !m_tradeCentreShown;
}

bool basicHomepageWidget::offersModule(const QString &moduleId) const
{
    for (const QString &own : m_moduleCodes) {
        if (moduleId == own)
            return true;
    }
    // A native card of another merchant type ("ZORP" + type + "01" to "03"): none on this page.
    static const QRegularExpression nativeCard(QStringLiteral("^ZORP[A-Z]+0[1-3]$"));
    return !nativeCard.match(moduleId).hasMatch();
}

void basicHomepageWidget::changeWebpage(bool dataPage)
{
    const bool wasTradeCentre = m_tradeCentreShown;
    m_tradeCentreShown = !dataPage;
    if (m_view) {
        // Loading the page it already shows would drop the messages sent to it meanwhile.
        const QString address = dataPage ? getDataWebUrl() : getKvrUrl();
        const bool loaded = wasTradeCentre == m_tradeCentreShown
            && m_view->page()->requestedUrl() == QUrl(address);
        if (!loaded && CommonMethod::isPlatformUrl(QUrl(address)))
            m_view->page()->setUrl(QUrl(address));
    }
    if (m_tradeCentreShown) {
        fitTradeCentre();
        hideAdvertisement();
    }
}

void basicHomepageWidget::fitTradeCentre()
{
    if (!m_view)
        return;
    const QMargins margins = m_moduleLayout->contentsMargins();
    m_view->setFixedHeight(qMax(0, m_scrollArea->height() - margins.top() - margins.bottom()));
}

void basicHomepageWidget::hideAdvertisement()
{
    m_banner->hide();
    pageMask()->hide();
    if (m_advertisement)
        m_advertisement->hide();
}

void basicHomepageWidget::onSecondMenuShow()
{
    pageMask()->setMaskType(1);
    if (m_secondMenu)
        pageMask()->stackUnder(m_secondMenu);
    secondMenuShow();
    pageMask()->show();
}

void basicHomepageWidget::onMaskWidgetHide()
{
    if (m_advertisement && m_advertisement->isVisible())
        return;
    if (!m_hasNavigation)
        pageMask()->hide();
    maskWidgetHide();
    if (m_secondMenu && m_menuBar)
        m_secondMenu->stackUnder(m_menuBar);
}

void basicHomepageWidget::onBannerVisible(bool visible)
{
    m_banner->setVisible(visible && !HomeGuidePage::isHomeGuiPageVisible() && !m_tradeCentreShown);
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void basicHomepageWidget::onAdvertisementVisible(bool visible)
{
    if (visible && !HomeGuidePage::isHomeGuiPageVisible() && !m_tradeCentreShown) {
        pageMask()->setMaskType(0);
        pageMask()->stackUnder(m_advertisement);
        pageMask()->show();
        return;
    }
    pageMask()->hide();
    if (m_advertisement)
        m_advertisement->hide();
}

void basicHomepageWidget::onHomeGuidePageClosed()
{
    homeGuidePageClosed();
}

void basicHomepageWidget::onRefreshCommonAppWidget()
{
    QTimer::singleShot(10, this, [this] { emit refreshAppList(false); });
}

void basicHomepageWidget::onRenewalDataChanged()
{
    if (!m_renewal) {
        m_renewal = new RenewalWidget(m_moduleWidget);
        m_cardsLayout->insertWidget(1, m_renewal);
        return;
    }
    m_renewal->setContent();
}

void basicHomepageWidget::resizeEvent(QResizeEvent *event)
{
    if (width() >= 1280)
        resetWidgetLayout();
    QWidget::resizeEvent(event);
}

void basicHomepageWidget::setRightReserve(int reserve)
{
    if (reserve == m_rightReserve)
        return;
    m_rightReserve = reserve;
    QMargins margins = m_moduleLayout->contentsMargins();
    margins.setRight(10 + reserve);
    m_moduleLayout->setContentsMargins(margins);
    if (width() >= 1280)
        resetWidgetLayout();
}

void basicHomepageWidget::resetWidgetLayout()
{
    const int cardWidth = width() - 6 - m_rightReserve;
    if (m_remind)
        m_remind->resetWidgetLayout(cardWidth);
    if (m_commonApp)
        m_commonApp->resetWidgetLayout(cardWidth);
    if (m_advertisement)
        m_advertisement->move((width() - m_advertisement->width()) / 2,
                              (height() - m_advertisement->height()) / 2);
    if (pageMask()->parentWidget() == this)
        pageMask()->resizeWidget();
    if (m_tradeCentreShown)
        fitTradeCentre();
}
