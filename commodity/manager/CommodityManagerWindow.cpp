/*
 * Builds the commodity management tab, connects its parts and checks once whether newer product
 * data can be downloaded. The constructor loads the resources, buildForm creates the empty
 * layouts, the style sheet is applied, and initControl fills those layouts, so buildForm has to
 * come before initControl. Product clicks in the list reach the window and then the detail pane if
 * there is one; navigation changes reach the core through onItemChanged. The update check runs
 * from updateMainProduct through onUpdateCheckAnswer to the download question, with updateChecked
 * closing it after the first outcome.
 */
#include "CommodityManagerWindow.h"

#include "CommodityManagerCommodityWidget.h"
#include "CommodityManagerCore.h"
#include "CommodityManagerFunctionWidget.h"
#include "ManagerResources.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMDetailPane.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "commodityLeftSet.h"
#include "widgets/Question.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/controls/TopMarginWidget.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
// The minus picture stands on the fold handle while the left column is open, the plus picture
// while it is folded.
const char kMinus[] = "background-image:url(:/Resource/CommodityManagerWindow/spliter-minus.png);"
                      "background-position:center;background-repeat:no-repeat;";
const char kPlus[] = "background-image:url(:/Resource/CommodityManagerWindow/spliter-plus.png);"
                     "background-position:center;background-repeat:no-repeat;";
} // namespace

CommodityManagerWindow::CommodityManagerWindow(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    buildForm();
    CommonMethod::getInstance()->loadStyleSheet(this, QStringLiteral("CommodityManagerWindow"));
    initControl();
}

// Creates the frame only: a top bar 46 pixels high, and below it the left column with its fold
// handle beside the stacked page. m_topLayout, m_leftLayout and m_spliterLayout stay empty until
// initControl fills them.
void CommodityManagerWindow::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommodityManagerWindow"));
    resize(849, 659);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setWindowTitle(QStringLiteral("CommodityManagerWindow"));
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    main->setSpacing(0);
    main->setContentsMargins(0, 0, 15, 15);
    auto *topColumn = new QVBoxLayout;
    topColumn->setObjectName(QStringLiteral("verticalLayout_3"));
    topColumn->setSpacing(0);
    topColumn->setContentsMargins(15, 0, 0, 0);
    auto *topWidget = new QWidget(this);
    topWidget->setObjectName(QStringLiteral("topWidget"));
    topWidget->setFixedHeight(46);
    topWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    topWidget->setStyleSheet(QStringLiteral("QWidget#topWidget{\n\tborder-radius:4px;\n}"));
    m_topLayout = new QVBoxLayout(topWidget);
    m_topLayout->setObjectName(QStringLiteral("topLayout"));
    m_topLayout->setSpacing(0);
    m_topLayout->setContentsMargins(0, 0, 0, 0);
    topColumn->addWidget(topWidget);
    main->addLayout(topColumn);

    auto *body = new QHBoxLayout;
    body->setObjectName(QStringLiteral("horizontalLayout_2"));
    body->setSpacing(0);
    body->setContentsMargins(0, 0, 0, 0);
    m_leftRow = new QHBoxLayout;
    m_leftRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_leftRow->setSpacing(0);
    // Only left and top get new values; right and bottom are read first and written back, because
    // setContentsMargins takes all four at once.
    const QMargins defaults = m_leftRow->contentsMargins();
    m_leftRow->setContentsMargins(15, 10, defaults.right(), defaults.bottom());
    m_leftWidget = new QWidget(this);
    m_leftWidget->setObjectName(QStringLiteral("leftWidget"));
    m_leftWidget->setFixedWidth(210);
    m_leftLayout = new QVBoxLayout(m_leftWidget);
    m_leftLayout->setObjectName(QStringLiteral("leftLayout"));
    m_leftLayout->setSpacing(0);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_spliterLabel = new QClickLabel(this);
    m_spliterLabel->setObjectName(QStringLiteral("spliterLabel"));
    m_spliterLabel->setFixedWidth(10);
    m_spliterLabel->setCursor(Qt::PointingHandCursor);
    m_leftRow->addWidget(m_leftWidget);
    m_leftRow->addWidget(m_spliterLabel);
    body->addLayout(m_leftRow);
    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setSpacing(12);
    m_stackWidget = new QStackedWidget(this);
    m_stackWidget->setObjectName(QStringLiteral("stackWidget"));
    m_page1 = new TopMarginWidget(m_stackWidget);
    m_page1->setObjectName(QStringLiteral("Page1"));
    m_spliterLayout = new QVBoxLayout(m_page1);
    m_spliterLayout->setObjectName(QStringLiteral("spliterLayout"));
    m_spliterLayout->setSpacing(0);
    m_spliterLayout->setContentsMargins(0, 6, 0, 0);
    m_stackWidget->addWidget(m_page1);
    right->addWidget(m_stackWidget);
    body->addLayout(right);
    main->addLayout(body);
}

// Fills the frame, and several steps depend on earlier ones: the list enters the splitter before
// the placeholder and so stands above it, and the upload button has to exist before the detail
// pane receives it.
void CommodityManagerWindow::initControl()
{
    m_spliterLabel->setStyleSheet(QLatin1String(kMinus));
    connect(m_spliterLabel,
            &QClickLabel::clicked,
            this,
            &CommodityManagerWindow::onSpliterLabelClicked);
    m_splitter = new CSplitter(Qt::Vertical, this);
    // Dragging the handle cannot shrink either half to nothing; it stops at the minimum heights
    // set below.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setObjectName(QStringLiteral("CManagerWindowSplitterV"));
    m_splitter->setHandleWidth(6);
    leftSet = new commodityLeftSet(this);
    functionWidget = new CommodityManagerFunctionWidget(this);
    // The core points at this window before the list page reloads the tables.
    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    core->managerWindow = this;
    m_list = new CommodityManagerCommodityWidget(m_splitter);
    m_list->setMinimumHeight(1);
    m_list->setMinimumWidth(400);
    m_splitter->addWidget(m_list);
    // The detail panel's place; setDetailWidget puts the panel here.
    auto *placeholder = new TopMarginWidget(m_splitter);
    placeholder->setObjectName(QStringLiteral("commodityDetailSlot"));
    // With the handle width of 6 set above this gives 6 + 43 = 49 pixels. setDetailWidget uses the
    // same formula, so the lower half keeps its minimum when the panel is swapped.
    placeholder->setMinimumHeight(m_splitter->handleWidth() + 43);
    placeholder->setMinimumWidth(400);
    m_splitter->addWidget(placeholder);
    m_detail = placeholder;
    // Taken while the left column is open; onSpliterLabelClicked derives the folded margins from
    // this copy and restores it on unfolding.
    savedLeftMargins = m_leftRow->contentsMargins();
    m_spliterLayout->addWidget(m_splitter);
    // Comes after the splitter is added, which puts the bar beneath it, and before the pane is
    // created, because it makes the m_uploadButton that setUploadBtn passes on.
    addBottomWidget();
    m_leftLayout->addWidget(leftSet);
    m_topLayout->addWidget(functionWidget);

    // Slots run in the order they were connected, so the window announces the click before the
    // pane handles it. Where a signal returns a value, the emitter gets that of the last direct
    // slot, so the pane's answer replaces the window's constant true.
    connect(m_list,
            &CommodityManagerCommodityWidget::productCodeTriggered,
            this,
            &CommodityManagerWindow::onProductCodeTriggered,
            Qt::DirectConnection);
    // The detail pane below the list (the editor installs it; the placeholder stays without
    // one); its answer decides whether the list keeps a new row.
    if (CMDetailPane *pane = GoodsPageHooks::createDetailPane(m_splitter)) {
        setDetailWidget(pane);
        pane->setUploadBtn(m_uploadButton);
        connect(m_list,
                &CommodityManagerCommodityWidget::productCodeTriggered,
                pane,
                &CMDetailPane::onProductCodeTriggered,
                Qt::DirectConnection);
        connect(m_list,
                &CommodityManagerCommodityWidget::shownListEmpty,
                pane,
                &CMDetailPane::showNoProduct);
        connect(pane,
                &CMDetailPane::signalScrolltoItem,
                m_list,
                &CommodityManagerCommodityWidget::onScrolltoItem);
        pane->trigMinBtnClicked();
    }
    connect(leftSet,
            &commodityLeftSet::cateSelected,
            core,
            &CommodityManagerCore::onShopCategoryChanged);
    connect(leftSet,
            &commodityLeftSet::cmItemCurrentChanged,
            this,
            &CommodityManagerWindow::onItemChanged);

    // Opens the check. Either the answer to the request or fullDownloadRequired sets the flag
    // again, and an answer that arrives after that is dropped.
    updateChecked = false;
    // A download under way brings the changes itself: nothing to check.
    if (goodsApi::getInstance()->getDownloadStatus())
        return;
    // No earlier download to compare with: the check ends, the controller offers a full one.
    connect(
        goodsApi::getInstance(),
        &goodsApi::fullDownloadRequired,
        this,
        [this] { updateChecked = true; },
        Qt::QueuedConnection);
    // Sent last, so the connection to fullDownloadRequired already stands when the request goes
    // out.
    updateMainProduct();
}

// Swaps the lower widget of the splitter; null or the current widget changes nothing. With the
// list at 0 and the placeholder at 1, the new panel goes in at 1, the placeholder moves to 2 and
// is then taken out. insertWidget also moves a widget that is already in the splitter, as one
// created with the splitter as its parent can be.
void CommodityManagerWindow::setDetailWidget(QWidget *detail)
{
    if (!detail || detail == m_detail)
        return;
    detail->setMinimumHeight(m_splitter->handleWidth() + 43);
    detail->setMinimumWidth(400);
    QWidget *old = m_detail;
    const int at = m_splitter->indexOf(old);
    // indexOf gives -1 when the old widget is not in the splitter; index 1 then places the panel
    // below the list.
    m_splitter->insertWidget(at < 0 ? 1 : at, detail);
    m_detail = detail;
    if (old) {
        old->hide();
        // Dropping the parent takes the old panel out of the splitter at once, while deleteLater
        // leaves its destruction to the event loop.
        old->setParent(nullptr);
        old->deleteLater();
    }
}

// The cast also gives nullptr for any widget passed to setDetailWidget that is not a CMDetailPane,
// so callers have to test the result.
CMDetailPane *CommodityManagerWindow::detailPane() const
{
    return qobject_cast<CMDetailPane *>(m_detail);
}

// The pane can refuse the close: when mayLeave returns false the event is ignored and the window
// stays open. Without a pane nothing is asked.
void CommodityManagerWindow::closeEvent(QCloseEvent *event)
{
    CMDetailPane *pane = detailPane();
    if (pane && !pane->mayLeave()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void CommodityManagerWindow::addBottomWidget()
{
    auto *bar = new TopMarginWidget(m_page1);
    bar->setObjectName(QStringLiteral("commodityUploadBar"));
    bar->setTopShadowVisible(true);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The fixed height leaves any extra height of the page to the splitter above.
    bar->setFixedHeight(60);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 10, 0, 0);
    m_uploadButton = new QPushButton(QStringLiteral("上传"), bar);
    m_uploadButton->setObjectName(QStringLiteral("commodityUploadButton"));
    m_uploadButton->setFixedSize(90, 30);
    m_uploadButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0,stop: 0 "
        "#009AFF, stop: 1 #0066FF);font-size: 12px;color: #FFFFFF;border-radius:4px;}"
        "QPushButton::hover, QPushButton::pressed{background:#0066FF;}"
        "QPushButton:disabled{background:#F0F0F0;color:#BBBBBB;}"));
    layout->addWidget(m_uploadButton);
    m_spliterLayout->addWidget(bar);
}

// Passes the list's click on as the window's own signal, so a listener needs no access to the
// list.
bool CommodityManagerWindow::onProductCodeTriggered(QString productCode, bool uploadFailed)
{
    emit productCodeSelected(productCode, uploadFailed);
    return true;
}

// Folding hides the column and narrows the left margin from 15 to 5, while the top margin of 10
// stays. The change is made on a copy, so savedLeftMargins keeps the open values for the next
// click.
void CommodityManagerWindow::onSpliterLabelClicked()
{
    if (m_leftWidget->isVisible()) {
        m_spliterLabel->setStyleSheet(QLatin1String(kPlus));
        m_leftWidget->hide();
        QMargins folded = savedLeftMargins;
        folded.setLeft(5);
        m_leftRow->setContentsMargins(folded);
        return;
    }
    m_spliterLabel->setStyleSheet(QLatin1String(kMinus));
    m_leftWidget->show();
    m_leftRow->setContentsMargins(savedLeftMargins);
}

// The core learns the index first, so navigationIndex() is already current when the function bar
// changes. Index 0 and 1 show the list page and the bar's controls; 2 and 3 hide those controls
// and leave the page as it is; other values change nothing but the core's index.
void CommodityManagerWindow::onItemChanged(int index)
{
    CommodityManagerCore::getInstance()->setNavigationIndex(index);
    if (index == 0 || index == 1) {
        m_stackWidget->setCurrentIndex(0);
        functionWidget->setVisibleSomeControlWidget(true);
    } else if (index == 2 || index == 3) {
        functionWidget->setVisibleSomeControlWidget(false);
    }
}

// Asks for the first page of 20 products; the answer handler looks only at whether that list is
// empty. endTime is the local time of the call, and "hh" without an AM/PM mark counts 24 hours, so
// five past three in the afternoon is sent as 15:05:00.
void CommodityManagerWindow::updateMainProduct()
{
    goodsApi::getInstance()->call(
        goodsApi::OpMainProductList,
        goodsApi::ParamMap {
            {QStringLiteral("pageNo"), QStringLiteral("1")},
            {QStringLiteral("pageSize"), QStringLiteral("20")},
            {QStringLiteral("updateType"), QStringLiteral("1")},
            {QStringLiteral("endTime"),
             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}},
        this,
        [this](int err_code, const QJsonObject &obj) { onUpdateCheckAnswer(err_code, obj); });
}

void CommodityManagerWindow::onUpdateCheckAnswer(int err_code, const QJsonObject &obj)
{
    if (updateChecked)
        return;
    // Set before the error test, so a failed request ends the check too, without a message. Later
    // answers return at the top until initControl clears the flag.
    updateChecked = true;
    if (err_code != 0)
        return;
    // A missing resultInfo, or one that is not an array, turns into an empty array and counts as
    // no update.
    if (!obj.value(QStringLiteral("resultInfo")).toArray().isEmpty())
        onCheckLastModifyTimeResult();
}

void CommodityManagerWindow::onCheckLastModifyTimeResult()
{
    Question::Box box(Question::YesDoes::Proceeds);
    box.objectName = QStringLiteral("commodityUpdatePrompt");
    box.text = QStringLiteral(
        "检测到商品信息有更新，是否下载最新的商品数据（如选择“否”，不下载最新商品数据，"
        "可能会影响您后续的上传操作）");
    // Any answer but Yes leaves the trigger type untouched and starts nothing.
    if (Question::ask(box) != Question::Answer::Yes)
        return;
    goodsApi *api = goodsApi::getInstance();
    // Set before startUpdateDownload, so the value is in place while that runs; if it returns
    // false the type goes back to 0 and no 1 is left over from a download that did not start.
    api->setUpdateTrigerType(1);
    // Locally modified products get the overwrite-or-skip question first.
    if (!CommodityManagerCore::getInstance()->startUpdateDownload())
        api->setUpdateTrigerType(0);
}

void CommodityManagerWindow::visitReport()
{
    leftSet->visitReport();
}

// A QWidget subclass with its own paintEvent has to draw PE_Widget itself, or a background or
// border set for it in the style sheet would not appear.
void CommodityManagerWindow::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Pairs with hideEvent: 1 is sent when the tab appears and 0 when it disappears, each after the
// base class has handled the event.
void CommodityManagerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ControlManagerClass::getInstance()->NotifyOfficialPluginType(1);
}

void CommodityManagerWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    ControlManagerClass::getInstance()->NotifyOfficialPluginType(0);
}
