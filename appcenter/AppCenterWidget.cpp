#include "AppCenterWidget.h"

#include "AppCenterRecommandItem.h"
#include "AppCenterResources.h"
#include "AppFullTipsDialog.h"
#include "AppItemWidget.h"
#include "DragHBoxLayout.h"
#include "EmptyOrderWidget.h"
#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "buyMoreAPPWidget.h"
#include "commonApp.h"
#include "itemOperateWidget.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/FlowLayout.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kMaxShortcuts = 7;
const int kCardWidth = 228;
const int kCardHeight = 118;

void clickReport(const char *element)
{
    if (auto *reports = BurPointDataManager::getInstance())
        reports->clickReportData(QStringLiteral("YYZX"),
                                 QStringLiteral("YYZXCK"),
                                 QLatin1String(element),
                                 QStringLiteral("应用中心"),
                                 QJsonObject());
}

QWidget *panel(const char *name, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAttribute(Qt::WA_StyledBackground);
    return widget;
}

const char kStyle[]
    = "QWidget#widget_top, QWidget#widget_bottom{background: #FFFFFF;border-radius: 4px;}"
      "QWidget#widget{background: #FFFFFF;border-top-left-radius: 4px;"
      "border-top-right-radius: 4px;}"
      "QWidget#appRecommand{background: #FFFFFF;border-bottom-left-radius: 4px;"
      "border-bottom-right-radius: 4px;}"
      "QWidget#funcWidget{border-bottom: 1px solid #EEEEEE;}"
      "QScrollArea#scrollArea, QWidget#scrollWidget, QStackedWidget#stackedWidget,"
      "QWidget#emptyOrderWidget, QWidget#widget_appList{background: transparent;border: none;}"
      "QLabel#label_add, QLabel#label_appCenter, QLabel#label{font-family: Microsoft YaHei;"
      "font-weight: bold;font-size: 16px;color: #333333;}"
      "QPushButton#btn_using, QPushButton#btn_expired{font-family: Microsoft YaHei;"
      "font-weight: bold;font-size: 14px;color: #333333;background: transparent;border: none;"
      "text-align: top center;padding-top: 9px;padding-left: 15px;padding-right: 15px;}"
      "QPushButton#btn_using:checked, QPushButton#btn_expired:checked{color: #0066FF;"
      "border-bottom: 2px solid #0066FF;}"
      "QPushButton#btn_search{background: #FFFFFF;border: 1px solid #0066FF;"
      "border-radius: 4px;font-size: 12px;color: #0066FF;}"
      "QLineEdit{background: #FFFFFF;border: 1px solid #DDDDDD;border-radius: 4px;"
      "padding-left: 10px;font-size: 12px;color: #333333;}"
      "QScrollBar:vertical{width: 6px;background: transparent;}"
      "QScrollBar::handle:vertical{background: #cccccc;border-radius: 3px;min-height: 20px;}"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical{height: 0px;}"
      "QPushButton#pushButton{font-size: 12px;color: #666666;border: none;"
      "padding-left: 12px;background: url(:/Resource/Common/change.png) no-repeat left center;}"
      "QPushButton#pushButton:hover{color: #0066FF;"
      "background: url(:/Resource/Common/change_hover.png) no-repeat left center;}";

} // namespace

AppCenterWidget::AppCenterWidget(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    buildForm();
    setUi();
    m_state = 2;
    m_ticks = 0;
    m_hideOperations = CommonData::getInstance()->getUserInfo().userType == QLatin1String("2");

    CommonAppData *apps = CommonAppData::getInstance();
    connect(
        apps, &CommonAppData::signalCommonAppList, this, &AppCenterWidget::onCommonAppListAnswered);
    if (apps->getServiceMarketAppList().isEmpty()) {
        // An empty cache says nothing yet: the row waits for the server's list.
        askForRow();
    } else {
        setCommonAppWidget(apps->getServiceMarketAppList());
        m_savedOrder = apps->getServiceMarketAppOrderList();
        m_rowKnown = true;
    }

    m_timer = new QTimer(this);
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &AppCenterWidget::onTimerOut);
    m_timer->start();

    visitReport();
    connect(
        apps, &CommonAppData::signalRecommendAppList, this, &AppCenterWidget::onRecommendAppList);
    // The column says that it loads until the request ends, however long the server takes.
    m_nextBatch->hide();
    auto *waiting = new QLabel(QStringLiteral("正在加载推荐应用…"), m_recommend);
    waiting->setObjectName(QStringLiteral("recommendLoading"));
    waiting->setStyleSheet(
        QStringLiteral("font-family: Microsoft YaHei;font-size: 12px;color: #999999;"));
    m_recommendLayout->addWidget(waiting);
    m_recommendLayout->addStretch();
    apps->refreshRecommendAppList();
    connect(this,
            &AppCenterWidget::refreshCommonAppList,
            apps,
            &CommonAppData::signalRefreshCommonAppWidget);
    CommonUtils::usesWidgetRectLayout({m_btnUsing, m_btnSearch, m_btnExpired, m_search});
}

void AppCenterWidget::buildForm()
{
    setObjectName(QStringLiteral("AppCenterWidget"));
    resize(991, 632);
    auto *page = new QVBoxLayout(this);
    page->setObjectName(QStringLiteral("verticalLayout_2"));
    page->setSpacing(10);
    page->setContentsMargins(15, 0, 15, 0);

    m_top = panel("widget_top", this);
    m_top->setFixedHeight(113);
    auto *top = new QVBoxLayout(m_top);
    top->setObjectName(QStringLiteral("verticalLayout"));
    top->setSpacing(5);
    top->setContentsMargins(20, 20, 15, 10);
    auto *add = new QLabel(QStringLiteral("已添加应用（最多添加7个应用）"), m_top);
    add->setObjectName(QStringLiteral("label_add"));
    add->setFixedHeight(21);
    m_commonApp = new DragHBoxLayout(m_top);
    m_commonApp->setObjectName(QStringLiteral("widget_commonApp"));
    m_commonApp->setFixedHeight(57);
    top->addWidget(add);
    top->addWidget(m_commonApp);
    page->addWidget(m_top);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(10);
    page->addLayout(row);

    QWidget *bottom = panel("widget_bottom", this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    bottomLayout->setContentsMargins(20, 15, 0, 0);
    auto *title = new QLabel(QStringLiteral("应用中心"), bottom);
    title->setObjectName(QStringLiteral("label_appCenter"));
    bottomLayout->addWidget(title);
    QWidget *appCenter = panel("widget_appCenter", bottom);
    auto *appCenterLayout = new QHBoxLayout(appCenter);
    appCenterLayout->setObjectName(QStringLiteral("horizontalLayout_4"));
    appCenterLayout->setSpacing(18);
    appCenterLayout->setContentsMargins(1, 1, 0, 1);
    bottomLayout->addWidget(appCenter);
    m_app = panel("widget_app", appCenter);
    auto *appLayout = new QVBoxLayout(m_app);
    appLayout->setObjectName(QStringLiteral("verticalLayout_6"));
    appLayout->setContentsMargins(1, 5, 0, 4);
    appCenterLayout->addWidget(m_app);

    QWidget *func = panel("funcWidget", m_app);
    auto *funcLayout = new QHBoxLayout(func);
    funcLayout->setObjectName(QStringLiteral("horizontalLayout_5"));
    funcLayout->setSpacing(0);
    funcLayout->setContentsMargins(0, 0, 0, 1);
    m_btnUsing = new QPushButton(QStringLiteral("使用中"), func);
    m_btnUsing->setObjectName(QStringLiteral("btn_using"));
    m_btnExpired = new QPushButton(QStringLiteral("已过期"), func);
    m_btnExpired->setObjectName(QStringLiteral("btn_expired"));
    for (QPushButton *tab : {m_btnUsing, m_btnExpired}) {
        tab->setFixedHeight(42);
        tab->setMinimumWidth(90);
        tab->setCheckable(true);
        funcLayout->addWidget(tab);
    }
    m_btnUsing->setChecked(true);
    funcLayout->addStretch();
    m_search = new QLineEdit(func);
    m_search->setObjectName(QStringLiteral("lineEdit"));
    m_search->setFixedSize(260, 30);
    m_search->setContextMenuPolicy(Qt::NoContextMenu);
    m_search->setPlaceholderText(QStringLiteral("应用名称"));
    // Its words are searched one by one: a pasted column gives the words of one search.
    SingleLinePaste::setKind(m_search, SingleLinePaste::Kind::FreeText);
    funcLayout->addWidget(m_search);
    funcLayout->addSpacing(5);
    m_btnSearch = new QPushButton(QStringLiteral("查询"), func);
    m_btnSearch->setObjectName(QStringLiteral("btn_search"));
    m_btnSearch->setFixedSize(60, 30);
    funcLayout->addWidget(m_btnSearch);
    QWidget *edge = panel("widget_2", func);
    edge->setMinimumSize(15, 42);
    funcLayout->addWidget(edge);
    appLayout->addWidget(func);

    m_scroll = new QScrollArea(m_app);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget *scrollWidget = panel("scrollWidget", m_scroll);
    auto *scrollLayout = new QHBoxLayout(scrollWidget);
    scrollLayout->setContentsMargins(0, 0, 0, 0);
    scrollLayout->setSpacing(0);
    m_stack = new QStackedWidget(scrollWidget);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_appList = panel("widget_appList", m_stack);
    QWidget *empty = panel("emptyOrderWidget", m_stack);
    m_emptyLayout = new QVBoxLayout(empty);
    m_emptyLayout->setObjectName(QStringLiteral("layout_emptyOrder"));
    m_emptyLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyLayout->setSpacing(0);
    m_stack->addWidget(m_appList);
    m_stack->addWidget(empty);
    m_stack->setCurrentIndex(1);
    scrollLayout->addWidget(m_stack);
    m_scroll->setWidget(scrollWidget);
    appLayout->addWidget(m_scroll);
    row->addWidget(bottom);

    auto *column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_5"));
    column->setSpacing(0);
    QWidget *header = panel("widget", this);
    header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->setMinimumSize(240, 61);
    auto *recommendTitle = new QLabel(QStringLiteral("为你推荐"), header);
    recommendTitle->setObjectName(QStringLiteral("label"));
    recommendTitle->setGeometry(20, 20, 101, 16);
    m_nextBatch = new QPushButton(QStringLiteral("换一批"), header);
    m_nextBatch->setObjectName(QStringLiteral("pushButton"));
    m_nextBatch->setGeometry(165, 20, 75, 20);
    column->addWidget(header);
    m_recommend = panel("appRecommand", this);
    m_recommend->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_recommend->setMinimumWidth(240);
    m_recommendLayout = new QVBoxLayout(m_recommend);
    m_recommendLayout->setObjectName(QStringLiteral("verticalLayout_4"));
    m_recommendLayout->setSpacing(0);
    m_recommendLayout->setContentsMargins(20, 0, 0, 0);
    column->addWidget(m_recommend);
    row->addLayout(column);

    setStyleSheet(QLatin1String(kStyle));
    connect(m_btnSearch, &QPushButton::clicked, this, &AppCenterWidget::on_btn_search_clicked);
    connect(m_nextBatch, &QPushButton::clicked, this, &AppCenterWidget::on_pushButton_clicked);
}

void AppCenterWidget::setUi()
{
    setAttribute(Qt::WA_StyledBackground);
    m_tabs = new QButtonGroup(this);
    m_tabs->setExclusive(true);
    m_tabs->addButton(m_btnUsing, 0);
    m_tabs->addButton(m_btnExpired, 1);
    connect(m_tabs, &QButtonGroup::idClicked, this, &AppCenterWidget::onSwitchStateChanged);
    m_flow = new FlowLayout(m_appList, 0, 9, 9);
    connectScroll(true);
    connect(m_commonApp,
            &DragHBoxLayout::signalLayoutChanged,
            this,
            &AppCenterWidget::onCommonAppListChanged);
    m_commonApp->boxLayout()->setAlignment(Qt::AlignLeft);
    m_btnSearch->setShortcut(QKeySequence(Qt::Key_Return));
}

void AppCenterWidget::connectScroll(bool on)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    if (on) {
        connect(bar,
                &QScrollBar::valueChanged,
                this,
                &AppCenterWidget::onScrollValueChanged,
                Qt::UniqueConnection);
        connect(bar,
                &QScrollBar::rangeChanged,
                this,
                &AppCenterWidget::onScrollRangeChanged,
                Qt::UniqueConnection);
    } else {
        disconnect(bar, &QScrollBar::valueChanged, this, &AppCenterWidget::onScrollValueChanged);
        disconnect(bar, &QScrollBar::rangeChanged, this, &AppCenterWidget::onScrollRangeChanged);
    }
}

void AppCenterWidget::visitReport()
{
    if (auto *reports = BurPointDataManager::getInstance())
        reports->visitReportData(QStringLiteral("应用中心"),
                                 QStringLiteral("YYZX"),
                                 QStringLiteral("ToraviAssist://GZT/YYZX"));
}

void AppCenterWidget::addShortcutTile(const QString &orderId,
                                      const QString &logo,
                                      const QString &name)
{
    auto *holder = new itemOperateWidget(m_commonApp);
    auto *tile = new commonApp(holder);
    tile->setAppContent(logo, name);
    holder->setContentWidget(tile, 1, orderId);
    m_commonApp->addWidget(holder);
    holder->show();
    m_currentOrder << orderId;
    connect(
        holder, &itemOperateWidget::operateBtnClicked, this, &AppCenterWidget::onOperateBtnClicked);
}

void AppCenterWidget::setCommonAppWidget(const QVector<ServiceMarketApp> &apps)
{
    for (int i = 0; i < apps.size() && i < kMaxShortcuts; ++i)
        addShortcutTile(apps.at(i).orderId, apps.at(i).logo, apps.at(i).name);
}

void AppCenterWidget::askForRow()
{
    m_rowAsked = true;
    CommonAppData::getInstance()->refreshCommonAppList();
}

void AppCenterWidget::onCommonAppListAnswered()
{
    m_rowAsked = false;
    CommonAppData *apps = CommonAppData::getInstance();
    // A failed query leaves the row unknown; the next showing of the page asks again.
    if (m_rowKnown || !apps->commonAppListAnswered())
        return;
    m_rowKnown = true;
    // What the merchant added while the list was on its way stays behind the server's apps.
    const QStringList added = m_currentOrder;
    QVector<ServiceMarketApp> extra;
    for (QObject *child : m_commonApp->children()) {
        auto *holder = qobject_cast<itemOperateWidget *>(child);
        if (!holder)
            continue;
        if (auto *tile = qobject_cast<commonApp *>(holder->contentWidget()))
            extra.append({holder->orderId(), tile->imageUrl(), tile->nameLabel()->text()});
    }
    while (m_commonApp->boxLayout()->count() > 0)
        m_commonApp->deleteWidget(0);
    m_currentOrder.clear();
    setCommonAppWidget(apps->getServiceMarketAppList());
    m_savedOrder = apps->getServiceMarketAppOrderList();
    for (const QString &id : added) {
        if (m_currentOrder.contains(id) || m_currentOrder.size() >= kMaxShortcuts)
            continue;
        for (const ServiceMarketApp &app : qAsConst(extra)) {
            if (app.orderId == id)
                addShortcutTile(app.orderId, app.logo, app.name);
        }
    }
    for (itemOperateWidget *card : qAsConst(m_cards))
        card->setOperateBtnEnabled(m_state == 2 && !m_currentOrder.contains(card->orderId()));
}

int AppCenterWidget::cardIndex(const QString &orderId) const
{
    for (int i = 0; i < m_cards.size(); ++i) {
        if (m_cards.at(i)->orderId() == orderId)
            return i;
    }
    return -1;
}

void AppCenterWidget::onOperateBtnClicked(const QString &orderId, int operateType)
{
    const int card = cardIndex(orderId);
    if (operateType == 1) {
        m_commonApp->deleteWidget(m_currentOrder.indexOf(orderId));
        m_currentOrder.removeOne(orderId);
        // An expired app never gets an add icon back.
        if (card != -1 && m_state == 2)
            m_cards.at(card)->setOperateBtnEnabled(true);
        return;
    }
    if (m_currentOrder.size() >= kMaxShortcuts) {
        auto *tip = new AppFullTipsDialog;
        tip->show();
        return;
    }
    if (card < 0 || card >= m_orderlist.size())
        return;
    const PluginOrder &order = m_orderlist.at(card);
    addShortcutTile(orderId, order.serverUrl, order.serverName);
    m_cards.at(card)->setOperateBtnEnabled(false);
}

void AppCenterWidget::onCommonAppListChanged()
{
    m_currentOrder.clear();
    QBoxLayout *row = m_commonApp->boxLayout();
    for (int i = 0; i < row->count(); ++i) {
        auto *holder = qobject_cast<itemOperateWidget *>(row->itemAt(i)->widget());
        if (holder && holder->isVisible())
            m_currentOrder << holder->orderId();
    }
}

void AppCenterWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!m_rowKnown || m_currentOrder == m_savedOrder)
        return;
    CommonAppData::getInstance()->setCommonAppList(m_currentOrder);
    m_savedOrder = m_currentOrder;
    emit refreshCommonAppList();
}

void AppCenterWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_rowKnown && !m_rowAsked)
        askForRow();
}

void AppCenterWidget::onTimerOut()
{
    ++m_ticks;
    const bool settled = PluginOpener::orderIsReady() || !PluginOpener::orderFailure().isEmpty();
    // The page shows what it has at once, saying that the bought apps load while their query
    // is out, and shows the list again once that query is answered or has failed: it never
    // stops waiting for it by a time of its own.
    if (m_ticks == 1) {
        m_state = 2;
        refreshOrder();
    }
    if (!settled) {
        m_timer->setInterval(200);
        return;
    }
    m_timer->stop();
    if (m_ticks > 1)
        refreshOrder();
}

void AppCenterWidget::clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

int AppCenterWidget::columns() const
{
    // At least one column, so that a page not laid out yet still lists something.
    return qMax(1, (m_app->width() - 5) / (m_flow->horizontalSpacing() + kCardWidth));
}

void AppCenterWidget::refreshOrder()
{
    m_scroll->verticalScrollBar()->setValue(0);
    const QList<PluginOrder> inService = PluginOpener::getOrderList(m_category, 2, m_searchText);
    const QList<PluginOrder> expired = PluginOpener::getOrderList(m_category, 3, m_searchText);
    m_btnUsing->setText(QStringLiteral("使用中(%1)").arg(inService.size()));
    m_btnExpired->setText(QStringLiteral("已过期(%1)").arg(expired.size()));
    connectScroll(false);
    clearLayout(m_flow);
    m_cards.clear();
    m_shownCount = 0;
    m_orderlist = m_state == 2 ? inService : expired;
    if (m_orderlist.isEmpty()) {
        if (QLayoutItem *item = m_emptyLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_stack->setCurrentIndex(1);
        int kind = !m_search->text().isEmpty() ? 2 : (m_state == 2 ? 0 : 1);
        // An empty list after a failed query says so, not that the shop has no apps; one
        // whose query is still out says that it loads.
        if (kind != 2 && !PluginOpener::orderFailure().isEmpty())
            kind = 4;
        else if (kind != 2 && !PluginOpener::orderIsReady())
            kind = 5;
        m_emptyLayout->addWidget(new EmptyOrderWidget(kind, m_emptyLayout->parentWidget()));
        connectScroll(true);
        return;
    }
    loadFwsAppWidgetList(0);
}

void AppCenterWidget::loadFwsAppWidgetList(int count)
{
    connectScroll(false);
    m_stack->setCurrentIndex(0);
    if (count == 0)
        count = columns() * 5;
    count = qMin(count, m_orderlist.size() - m_shownCount);
    for (int i = 0; i < count; ++i) {
        const PluginOrder &order = m_orderlist.at(m_shownCount + i);
        const QString orderId = QString::number(order.orderId);
        auto *holder = new itemOperateWidget;
        auto *card = new AppItemWidget(holder);
        holder->setContentWidget(card, 0, orderId);
        card->setItemContent(order, m_hideOperations);
        holder->setOperateBtnEnabled(m_state == 2 && !m_currentOrder.contains(orderId));
        m_flow->addWidget(holder);
        m_cards.append(holder);
        connect(holder,
                &itemOperateWidget::operateBtnClicked,
                this,
                &AppCenterWidget::onOperateBtnClicked);
    }
    m_shownCount += count;
    if (m_shownCount == m_orderlist.size() && m_state == 2)
        m_flow->addWidget(new buyMoreAPPWidget);
    connectScroll(true);
}

void AppCenterWidget::onScrollRangeChanged()
{
    if (m_shownCount >= m_orderlist.size())
        return;
    qDebug() << "onScrollRangeChanged m_orderlist.size()" << m_orderlist.size();
    const int rows = m_app->height() / (m_flow->verticalSpacing() + kCardHeight);
    const int need = columns() * rows - m_shownCount;
    if (need > 0)
        loadFwsAppWidgetList(need);
}

void AppCenterWidget::onScrollValueChanged(int value)
{
    if (value == m_scroll->verticalScrollBar()->maximum() && m_shownCount < m_orderlist.size())
        loadFwsAppWidgetList(0);
}

void AppCenterWidget::onSwitchStateChanged(int btnId)
{
    m_state = btnId != 0 ? 3 : 2;
    refreshOrder();
}

void AppCenterWidget::on_btn_search_clicked()
{
    m_searchText = m_search->text();
    refreshOrder();
    clickReport("YY01010005");
}

void AppCenterWidget::onRecommendAppList(QVector<recommendAppInfo> AppList)
{
    disconnect(CommonAppData::getInstance(),
               &CommonAppData::signalRecommendAppList,
               this,
               &AppCenterWidget::onRecommendAppList);
    clearLayout(m_recommendLayout);
    m_recommends = AppList;
    m_AppBeginIndex = 0;
    if (AppList.isEmpty())
        m_AppEndIndex = 0;
    else if (AppList.size() < 5)
        m_AppEndIndex = AppList.size() - 1;
    else
        m_AppEndIndex = 3;
    qDebug() << "size" << AppList.size();
    InitRecommandModel(m_recommends);
}

void AppCenterWidget::InitRecommandModel(const QVector<recommendAppInfo> &apps)
{
    if (apps.isEmpty()) {
        m_nextBatch->hide();
        auto *row = new QHBoxLayout;
        row->setContentsMargins(50, 0, 0, 0);
        auto *icon = new QLabel(m_recommend);
        icon->setPixmap(QPixmap(QStringLiteral(":/Resource/homepage/noneapp-prompt.png")));
        // A list that could not be read says so, not that there is nothing to recommend.
        const QString failure = CommonAppData::getInstance()->recommendFailure();
        auto *text
            = new QLabel(failure.isEmpty() ? QStringLiteral("暂无推荐！") : failure, m_recommend);
        text->setObjectName(QStringLiteral("noRecommend"));
        text->setStyleSheet(
            QStringLiteral("font-family: Microsoft YaHei;font-size: 14px;color: #333333;"));
        row->addWidget(icon);
        row->addWidget(text);
        row->addStretch();
        m_recommendLayout->addLayout(row);
        return;
    }
    qDebug() << "recommendAppList.size()" << apps.size();
    m_nextBatch->setVisible(apps.size() > 4);
    for (int i = m_AppBeginIndex; i <= m_AppEndIndex && i < apps.size(); ++i) {
        const recommendAppInfo &app = apps.at(i);
        auto *item = new AppCenterRecommandItem(m_recommend);
        item->setItemImg(app.serverIcon);
        item->setItemTxt(app.serverName);
        item->setItemAppId(app.serverId);
        item->setItemDetailUrl(app.buyUrl);
        if (i != m_AppEndIndex)
            item->setItemBorderDownLine();
        m_recommendLayout->addWidget(item);
    }
    m_recommendLayout->addStretch();
}

void AppCenterWidget::on_pushButton_clicked()
{
    const int n = m_recommends.size();
    qDebug() << "on_pushButton_clicked size" << n;
    if (n < 5)
        return;
    clearLayout(m_recommendLayout);
    m_AppBeginIndex += 4;
    const int endIndex = m_AppEndIndex + 4;
    m_AppEndIndex = endIndex < n ? endIndex : n - 1;
    if (m_AppBeginIndex >= n) {
        m_AppBeginIndex = 0;
        m_AppEndIndex = 3;
    }
    qDebug() << "on_pushButton_clicked endIndex" << endIndex;
    qDebug() << "on_pushButton_clicked m_AppEndIndex" << m_AppEndIndex;
    qDebug() << "on_pushButton_clicked m_AppBeginIndex" << m_AppBeginIndex;
    InitRecommandModel(m_recommends);
    clickReport("YY01010007");
}
