/*
 * Shows one product's detail in a tabbed pane and guards the unsent edits typed there while
 * products change, downloads finish or the pane closes. A chosen code goes through
 * onProductCodeTriggered to queryMessageInfoData, which puts up placeholder tabs and asks for the
 * detail; a valid answer reaches applyDetail, which builds fresh pages. Only the current tab is
 * filled at that point, the others when they are selected. m_placeholderMode tells whether the
 * tabs hold placeholders or real pages, and most handlers test it first. Because questions and
 * page collection can run nested event loops, inNestedLoop() and m_saving are checked before pages
 * are deleted or the product changes.
 */
#include "CommodityInfoWidget.h"
#include "ui_CommodityInfoWidget.h"

#include "CMBasicWidget.h"
#include "CMDetailReport.h"
#include "CMOtherInfoWidget.h"
#include "CMProductDetailMobileWidget.h"
#include "CMProductDetailPCWidget.h"
#include "CMProductFailedInfoWidget.h"
#include "CMSpecIndoWidget.h"
#include "CmBasicInfoWidget.h"
#include "EditorResources.h"
#include "notifyMainProductRefreash.h"

#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMCheckTimeMatch.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "message/MsgCenterLoadStatus.h"
#include "net/Url.h"
#include "services/PluginOpener.h"
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/Question.h"
#include "widgets/controls/CMInfoTabWidget.h"
#include "widgets/dialogs/CommonMaskWidget.h"

#include <QDebug>
#include <QFontMetrics>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyleOption>
#include <QTabBar>

namespace {

// The source text is UTF-8, so these titles have to be read with QString::fromUtf8; QLatin1String,
// which suits the ASCII style sheets below, would garble them.
const char kTabBasic[] = "基本信息";
const char kTabSales[] = "销售信息";
const char kTabPc[] = "商品详情（电脑端）";
const char kTabMobile[] = "商品详情（手机端）";
const char kTabOther[] = "其它信息";
const char kTabFailed[] = "上传失败原因";
// The widest line a question box can hold: its body less its margins.
const int kQuestionLineRoom = 378;

// Set on the pane itself, so it cascades to the pages inside. The bracketed selectors match
// dynamic properties: a label gets the title look only if its "title" property is true.
const char kPaneSheet[]
    = "*{font-family: Microsoft YaHei;}"
      "QWidget{background-color: rgb(255, 255, 255);}"
      "QWidget[border-widget = true]{border: 1px solid #EEEEEE;}"
      "QLabel[title = true]{font-size:12px;color:#666666;}"
      "QLabel[imageLabel = true]{border: 1px solid #eeeeee;background-color: rgb(247, 247, 247);}"
      "QTableView{background:#ffffff;border-radius:4px;gridline-color:#eeeeee;"
      "alternate-background-color: rgb(248, 248, 248);font-size:12px;}"
      "QTableView::item{font-size:12px;color:#666666;}"
      "QTableView::item:selected{background:#EBF3FF;color:#666666;}"
      "QHeaderView::section{color:#333333;font-size:12px;text-align:center;height:38px;"
      "background:#f8f8f8;border:1px solid #eeeeee;border-left:none;padding:0 6px;}"
      "QHeaderView::section:first{border-left:1px solid #eeeeee;padding:0 6px;}";

// Both tab states come to the same height below the text: 9px padding plus a 2px border when
// selected, 10px plus 1px otherwise, 11px each. Changing one without the other makes the text jump
// when a tab is selected.
const char kTabSheet[]
    = "QTabWidget::pane{border-top:1px solid #eeeeee;background:#ffffff;margin-top:-1px;}"
      "QTabWidget::tab-bar{background:#ffffff;alignment:left;}"
      "QTabBar::tab{height:30px;background:#ffffff;font-size:13px;font-weight:bold;color:#333333;"
      "padding-bottom:10px;padding-left:16px;padding-right:16px;}"
      "QTabBar::tab:selected{color:#0066FF;background:#ffffff;border-bottom:2px solid #0066FF;"
      "padding-bottom:9px;}"
      "QTabBar::tab:!selected{border-bottom:1px solid #eeeeee;}"
      "QTabBar::tab:hover{color:#0066FF;}";

} // namespace

// Held through a shared_ptr by the pane and by each queued refresh, so the mutex still exists when
// a refresh runs after the pane is gone.
struct CommodityInfoWidget::RefreshGuard
{
    // Locked for the whole length of a refresh, not just for the test of alive; that is what makes
    // the destructor wait.
    QMutex mutex;
    // Read and written only under the mutex. Once false it stays false.
    bool alive = true;
};

void CommodityInfoWidget::installPane()
{
    GoodsPageHooks::setDetailPaneFactory(
        [](QWidget *parent) -> CMDetailPane * { return new CommodityInfoWidget(parent); });
}

// The order matters: initLoadStatus creates the placeholders that setMsgLoadStatus indexes at the
// end, and initControl creates the pages. initControl leaves the real pages on the tabs for a
// moment; the last call puts the placeholders up, since no product is open yet.
CommodityInfoWidget::CommodityInfoWidget(QWidget *parent)
    : CMDetailPane(parent)
    , ui(new Ui::CommodityInfoWidget)
    , m_refreshGuard(std::make_shared<RefreshGuard>())
{
    EditorResources::ensureLoaded();
    ui->setupUi(this);
    setStyleSheet(QLatin1String(kPaneSheet));
    ui->commodityTabWidget->setStyleSheet(QLatin1String(kTabSheet));
    initLoadStatus();
    initControl();
    setMsgLoadStatus(eNoData);
}

// The inner block releases the lock before the interface is deleted. The pages and placeholders
// are child widgets, so Qt's parent ownership removes them.
CommodityInfoWidget::~CommodityInfoWidget()
{
    {
        // A refresh under way ends first; the queued ones find the pane gone.
        QMutexLocker locker(&m_refreshGuard->mutex);
        m_refreshGuard->alive = false;
    }
    delete ui;
}

void CommodityInfoWidget::initLoadStatus()
{
    // One placeholder for each of the five regular tabs. The failure tab has none, because it
    // shows its own page in both modes.
    for (int i = 0; i < 5; ++i) {
        auto *status = new MsgCenterLoadStatus(this, true);
        status->hide();
        m_placeholders << status;
    }
    connect(ui->commodityTabWidget,
            &QTabWidget::currentChanged,
            this,
            &CommodityInfoWidget::onTabWidgetChaged);
}

void CommodityInfoWidget::initControl()
{
    // The pages must exist before the next call, which puts their pointers on the tabs.
    createModuleWidget();
    switchCmWidgetpage(false);
    CMInfoTabWidget *tabs = ui->commodityTabWidget;
    tabs->tabBar()->setUsesScrollButtons(false);
    QPushButton *edit = tabs->getEditBtn();
    edit->setText(QStringLiteral("高级编辑"));
    edit->setFixedSize(68, 28);
    edit->setCursor(Qt::PointingHandCursor);
    connect(tabs, &CMInfoTabWidget::editBtnClicked, this, &CommodityInfoWidget::onEditBtnClicked);
    connect(tabs, &CMInfoTabWidget::minBtnClicked, this, &CommodityInfoWidget::onMinBtnClicked);
    connect(tabs, &CMInfoTabWidget::maxBtnClicked, this, &CommodityInfoWidget::onMaxBtnClicked);
    connect(
        tabs, &CMInfoTabWidget::restoreBtnClicked, this, &CommodityInfoWidget::onRestoreBtnClicked);
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    connect(hub,
            &ControlManagerClass::signalRefreashcmDetailData,
            this,
            &CommodityInfoWidget::onRefreashcmDetailData);
    // The slot takes its arguments by reference and fills them in, so it has to run inside the
    // emit; a queued call could not hand anything back to the emitter.
    connect(hub,
            &ControlManagerClass::signalGetCMDetailDataObject,
            this,
            &CommodityInfoWidget::onGetCMDetailDataObject,
            Qt::DirectConnection);
    connect(CMCheckTimeMatch::getInstance(),
            &CMCheckTimeMatch::checkTimeReselt,
            this,
            &CommodityInfoWidget::onCheckLastModifyTimeResult);
    connect(CommidityDataStore::getInstance(),
            &CommidityDataStore::mainProductListFinshed,
            this,
            &CommodityInfoWidget::onProductUpdateFinished);
    CommonUtils::usesWidgetRectLayout({tabs});
}

// Gives null for an index out of range and for a tab that holds a placeholder, so callers must
// test the result.
CMBasicWidget *CommodityInfoWidget::page(int tabIndex) const
{
    return qobject_cast<CMBasicWidget *>(ui->commodityTabWidget->widget(tabIndex));
}

void CommodityInfoWidget::setUploadBtn(QPushButton *button)
{
    m_uploadBtn = button;
    if (!button)
        return;
    connect(button, &QPushButton::clicked, this, &CommodityInfoWidget::onSaveUploadBtnClicked);
    // Brings a button handed over late in line with the present state: it is enabled only while
    // real pages are up and no save runs.
    button->setEnabled(!m_placeholderMode && !m_saving);
}

// Emitting clicked makes everything connected to the button react as to a press. Unlike
// QAbstractButton::click(), it also works while the button is disabled.
void CommodityInfoWidget::trigMinBtnClicked()
{
    emit ui->commodityTabWidget->getMinBtn()->clicked();
}

void CommodityInfoWidget::trigRestoreBtnClicked()
{
    emit ui->commodityTabWidget->getRestoreBtn()->clicked();
}

// Any status other than loading or failed is shown as "no data". The call always ends in
// placeholder mode, even if real pages were up before.
void CommodityInfoWidget::setMsgLoadStatus(eLoadStatus status)
{
    for (MsgCenterLoadStatus *placeholder : qAsConst(m_placeholders)) {
        if (status == eLoading) {
            placeholder->setLoadingStatus();
        } else if (status == eLoadFailed) {
            placeholder->setLoadFailedStatus();
        } else {
            placeholder->setNoDataStatus(QStringLiteral("暂无数据"));
        }
    }
    switchCmWidgetpage(true);
}

// Overwrites the page pointers without deleting what they held, so after the first build
// removeAllTabWidget has to run before it.
void CommodityInfoWidget::createModuleWidget()
{
    m_pages.clear();
    m_basicPage = new CmBasicInfoWidget(this);
    m_specPage = new CMSpecIndoWidget(this);
    m_otherPage = new CMOtherInfoWidget(this);
    m_pcPage = new CMProductDetailPCWidget(this);
    m_mobilePage = new CMProductDetailMobileWidget(this);
    m_failedPage = new CMProductFailedInfoWidget(this);
    m_failedPage->hide();
    const QList<CMBasicWidget *> all {
        m_basicPage, m_specPage, m_otherPage, m_pcPage, m_mobilePage, m_failedPage};
    for (CMBasicWidget *page : all) {
        // The pages get the code at creation, so m_productCode must already hold the new product,
        // or be empty, when they are built.
        page->setProductCode(m_productCode);
        page->hide();
    }
    // In tab order. The failure page is left out, so the checks for edits and for a running
    // collection never ask it.
    m_pages << m_basicPage << m_specPage << m_pcPage << m_mobilePage << m_otherPage;
}

// Leaves the tabs empty, the page pointers null and currentChanged disconnected. Callers go on
// with createModuleWidget and a switch of the tabs, which connects the signal again.
void CommodityInfoWidget::removeAllTabWidget()
{
    CMInfoTabWidget *tabs = ui->commodityTabWidget;
    // Without this, emptying the tabs would call onTabWidgetChaged and overwrite m_tabIndex, and
    // the next product would not open on the tab last viewed.
    disconnect(tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
    tabs->clear();
    if (m_pcPage)
        m_pcPage->parkEditor(this); // the next product's PC page reuses its web view
    const QList<CMBasicWidget *> all {
        m_basicPage, m_specPage, m_otherPage, m_pcPage, m_mobilePage, m_failedPage};
    // QTabWidget::clear() only takes the pages off and does not delete them. The delete is
    // immediate, so no page may still have a call on the stack; this is why callers check
    // inNestedLoop() first.
    for (CMBasicWidget *page : all)
        delete page;
    m_pages.clear();
    m_basicPage = nullptr;
    m_specPage = nullptr;
    m_otherPage = nullptr;
    m_pcPage = nullptr;
    m_mobilePage = nullptr;
    m_failedPage = nullptr;
}

void CommodityInfoWidget::switchCmWidgetpage(bool showPlaceholders)
{
    m_placeholderMode = showPlaceholders;
    // During a save the button is left alone, so switching the tabs cannot enable it before the
    // save has ended.
    if (m_uploadBtn && !m_saving)
        m_uploadBtn->setEnabled(!showPlaceholders);
    CMInfoTabWidget *tabs = ui->commodityTabWidget;
    disconnect(tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
    // removeTab does not delete the widget, so pages and placeholders survive and can be put back
    // later.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    QList<QWidget *> widgets;
    if (showPlaceholders) {
        // m_placeholders is ordered basic, sales, other, PC, mobile, while the tabs run basic,
        // sales, PC, mobile, other. The third tab therefore takes placeholder 3 and the fifth
        // takes placeholder 2.
        widgets << m_placeholders.at(0) << m_placeholders.at(1) << m_placeholders.at(3)
                << m_placeholders.at(4) << m_placeholders.at(2);
    } else {
        widgets << m_basicPage << m_specPage << m_pcPage << m_mobilePage << m_otherPage;
    }
    const QStringList titles {QString::fromUtf8(kTabBasic),
                              QString::fromUtf8(kTabSales),
                              QString::fromUtf8(kTabPc),
                              QString::fromUtf8(kTabMobile),
                              QString::fromUtf8(kTabOther)};
    for (int i = 0; i < widgets.size(); ++i)
        tabs->addTab(widgets.at(i), titles.at(i));
    if (m_failedProduct && m_failedPage) {
        tabs->addTab(m_failedPage, QString::fromUtf8(kTabFailed));
        widgets << m_failedPage;
    }
    CommonUtils::usesWidgetRectLayout(widgets);
    // The remembered tab may no longer exist. With m_tabIndex 5, the failure tab, and a next
    // product that has only five tabs, the first tab is shown; m_tabIndex itself stays 5 until
    // setBasicInfoData or a tab change corrects it.
    if (m_tabIndex >= 0 && m_tabIndex < tabs->count())
        tabs->setCurrentIndex(m_tabIndex);
    else
        tabs->setCurrentIndex(0);
    // Connected only after the index is set, so the switch itself fills no page; in real mode that
    // is left to setBasicInfoData.
    connect(tabs, &QTabWidget::currentChanged, this, &CommodityInfoWidget::onTabWidgetChaged);
}

void CommodityInfoWidget::onTabWidgetChaged(int index)
{
    m_tabIndex = index;
    QWidget *widget = ui->commodityTabWidget->widget(index);
    if (!widget)
        return;
    // Handled before the placeholder test because this page needs only the product code, not the
    // loaded detail.
    if (widget == m_failedPage) {
        m_failedPage->setupUI(QJsonObject {{QStringLiteral("productCode"), m_productCode}});
        return;
    }
    if (m_placeholderMode)
        return;
    if (auto *page = qobject_cast<CMBasicWidget *>(widget))
        page->setupUI(m_detail);
}

// Fills the visible page by hand, since the tab switch before it ran with the signal disconnected.
// m_detail must be set first.
void CommodityInfoWidget::setBasicInfoData()
{
    if (m_placeholderMode)
        return;
    CMInfoTabWidget *tabs = ui->commodityTabWidget;
    if (m_tabIndex >= tabs->count())
        m_tabIndex = 0;
    if (auto *page = qobject_cast<CMBasicWidget *>(tabs->widget(m_tabIndex)))
        page->setupUI(m_detail);
    for (MsgCenterLoadStatus *placeholder : qAsConst(m_placeholders))
        placeholder->setLoadStatusStop();
}

// Returns false when the pane keeps its present product: a save or nested loop is running, or the
// merchant chose to upload first. An empty code or the code already open returns true and loads
// nothing.
bool CommodityInfoWidget::onProductCodeTriggered(QString cmcode, bool bIsFailedProduct)
{
    // A save under way owns the open product until its result.
    if (m_saving || inNestedLoop())
        return false;
    // Stored before the test for the same code, so a changed flag is kept for the next time the
    // tabs are built.
    m_failedProduct = bIsFailedProduct;
    if (cmcode.isEmpty() || cmcode == m_productCode)
        return true;
    if (isDataModify()) {
        if (askUploadUnsaved()) {
            onSaveUploadBtnClicked();
            return false;
        }
    }
    // From here on, an answer still on its way for the previous product no longer matches and is
    // dropped.
    m_productCode = cmcode;
    queryMessageInfoData();
    // The first choice after start, or after clearShownProduct, unfolds the pane and asks for the
    // list to scroll to the item; later choices leave the merchant's layout as it is.
    if (m_firstSelection) {
        m_firstSelection = false;
        emit ui->commodityTabWidget->getRestoreBtn()->clicked();
        emit signalScrolltoItem();
    }
    return true;
}

void CommodityInfoWidget::showNoProduct()
{
    if (m_productCode.isEmpty())
        return;
    // A save under way owns the open product until its result.
    if (m_saving || inNestedLoop())
        return;
    if (isDataModify()) {
        // The question runs its own event loop, in which the pane may be destroyed; no member may
        // be touched afterwards until this pointer has been tested.
        QPointer<CommodityInfoWidget> self(this);
        const bool upload = askUploadUnsaved();
        if (!self)
            return;
        if (upload) {
            onSaveUploadBtnClicked();
            return;
        }
    }
    clearShownProduct();
}

// Discards the edit without asking. With no edit present it does nothing and the product stays
// open.
void CommodityInfoWidget::dropUnsentEdit()
{
    // An upload under way carries its edit; a question of the pane decides its own.
    if (m_productCode.isEmpty() || m_saving || inNestedLoop() || !isDataModify())
        return;
    clearShownProduct();
}

// The code and the failure flag are cleared before the rebuild, because new pages take the code
// and the tab switch reads the flag. An empty code also makes a late detail answer fall out as one
// for an earlier product.
void CommodityInfoWidget::clearShownProduct()
{
    m_refreshAfterLoop = false;
    m_editKept = false;
    m_editSent = false;
    m_productCode.clear();
    m_failedProduct = false;
    m_detail = QJsonObject();
    removeAllTabWidget();
    createModuleWidget();
    setMsgLoadStatus(eNoData);
    m_firstSelection = true;
    trigMinBtnClicked();
}

bool CommodityInfoWidget::inNestedLoop() const
{
    if (m_collecting || m_questionDepth > 0)
        return true;
    // A page collecting for a save may wait for its editor's web page.
    for (CMBasicWidget *page : m_pages) {
        if (page && page->isCollecting())
            return true;
    }
    return false;
}

// True lets the caller go on. Choosing to upload returns false, because the upload still needs
// this pane and its product; declining returns true, and so does the pane's own end during the
// question.
bool CommodityInfoWidget::mayLeave()
{
    // The pane must outlive a question of its own that is still open.
    if (inNestedLoop())
        return false;
    // An upload under way already carries the edit.
    if (m_saving || !isDataModify())
        return true;
    QPointer<CommodityInfoWidget> self(this);
    const bool upload = askUploadUnsaved();
    if (!self || !upload)
        return true;
    onSaveUploadBtnClicked();
    return false;
}

bool CommodityInfoWidget::askUploadUnsaved()
{
    return runQuestion(Question::YesDoes::Proceeds,
                       QStringLiteral("您修改的商品还未上传，为避免丢失，是否立即上传"));
}

// m_questionDepth is raised while the box is open, so inNestedLoop() holds off rebuilds and
// product changes. If the pane was destroyed meanwhile, the result is false and the counter is not
// touched.
bool CommodityInfoWidget::runQuestion(Question::YesDoes yesDoes, const QString &text)
{
    QPointer<CommodityInfoWidget> self(this);
    Question::Box box(yesDoes);
    box.text = text;
    box.dress = [text](MessageBoxTipsWindow *window) {
        giveLinesRoom(window, text);
    };
    ++m_questionDepth;
    const Question::Answer answer = Question::ask(box);
    if (!self)
        return false;
    --m_questionDepth;
    return answer == Question::Answer::Yes;
}

void CommodityInfoWidget::giveLinesRoom(QWidget *box, const QString &text)
{
    // The box wraps its text at 300 px, which splits a word such as "数据" of a line only a
    // little longer; a line that fits in the box gets the width it needs.
    auto *label = box->findChild<QLabel *>(QStringLiteral("messageLabel"));
    if (!label)
        return;
    // Applies the style sheet's font first; otherwise the widths would be measured with another
    // font.
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int margin = label->margin() * 2 + label->contentsMargins().left()
        + label->contentsMargins().right() + 2;
    // The limit only grows, up to 378. With a limit of 300 and no label margins, a line of 330 px
    // gives 332, one of 280 px leaves 300, and one of 400 px is held at 378 and wraps.
    label->setMaximumWidth(qBound(label->maximumWidth(), widest + margin, kQuestionLineRoom));
}

// Runs each page's save collection into an object that is thrown away; any answer other than 0
// counts as an edit, and the first one ends the search. Placeholders hold no edits.
bool CommodityInfoWidget::isDataModify()
{
    if (m_placeholderMode)
        return false;
    for (CMBasicWidget *page : qAsConst(m_pages)) {
        QJsonObject scratch;
        if (page && page->getSaveDataJsonOnject(scratch, true) != 0)
            return true;
    }
    return false;
}

void CommodityInfoWidget::queryMessageInfoData()
{
    // This load satisfies a reload that was held back, so the note of it is dropped.
    m_refreshAfterLoop = false;
    for (MsgCenterLoadStatus *placeholder : qAsConst(m_placeholders))
        placeholder->setLoadingStatus();
    // The pages say that they load until the detail's own request ends.
    switchCmWidgetpage(true);
    qDebug().noquote() << QStringLiteral("CommodityInfoWidget::queryMessageInfoData: length ")
            + QString::number(m_productCode.size());
    // A copy of the code, compared in the callback with whatever product is open by then.
    const QString asked = m_productCode;
    goodsApi::getInstance()->call(
        goodsApi::OpMainProductDetail,
        goodsApi::ParamMap {{QStringLiteral("productCode"), asked}},
        this,
        [this, asked](int err_code, const QJsonObject &obj) {
            // The merchant has opened another product since: this answer ends no wait.
            if (asked != m_productCode) {
                qDebug() << "CommodityInfoWidget: the detail of an earlier product dropped";
                return;
            }
            onDetailAnswer(err_code, obj);
        });
}

// Repeats the request for the open product, whatever the link's text. It is refused during a save
// or nested loop, as the answer would replace the pages.
void CommodityInfoWidget::onLinkClicked(const QString &text)
{
    Q_UNUSED(text)
    if (m_saving || inNestedLoop())
        return;
    queryMessageInfoData();
}

void CommodityInfoWidget::onDetailAnswer(int err, const QJsonObject &obj)
{
    const QString code = obj.value(QStringLiteral("productCode")).toString();
    // Only the open product's reply (or a failure not naming another product) ends the wait.
    if (!code.isEmpty() && code != m_productCode)
        return;
    // The open product's pages are up, with whatever the merchant typed since: a further
    // answer is a stale copy of the one they were built from and must not replace them.
    if (!m_placeholderMode || inNestedLoop())
        return;
    // An answer without its product's code has the wrong shape: it is a failure as well.
    if (err != 0 || code.isEmpty()) {
        for (MsgCenterLoadStatus *placeholder : qAsConst(m_placeholders))
            placeholder->setLoadFailedStatus();
        switchCmWidgetpage(true);
        return;
    }
    applyDetail(obj);
}

// The old pages go before new ones are made, and m_detail is set before setBasicInfoData reads it.
// The new pages carry no edits, so both edit flags start over.
void CommodityInfoWidget::applyDetail(const QJsonObject &obj)
{
    m_editKept = false;
    m_editSent = false;
    removeAllTabWidget();
    createModuleWidget();
    switchCmWidgetpage(false);
    m_detail = obj;
    setBasicInfoData();
    startDetailRefresh(obj, m_productCode);
}

void CommodityInfoWidget::startDetailRefresh(const QJsonObject &detail, const QString &code)
{
    QObject *database = CommidityDataStore::getInstance()->writer;
    if (!database)
        return;
    // On the database thread the refresh's reads and writes never interleave with a batch
    // save of the same rows.
    std::shared_ptr<RefreshGuard> guard = m_refreshGuard;
    // The queued call captures the guard, the detail and the code by value but not the pane, so it
    // can run after the pane has been destroyed.
    QMetaObject::invokeMethod(
        database,
        [guard, detail, code] {
            QMutexLocker locker(&guard->mutex);
            if (guard->alive)
                notifyMainProductRefreash(detail, code);
        },
        Qt::QueuedConnection);
}

// Replays the held-back download for the open product; the receiver ignores the time and status,
// so empty values will do. If a save or loop is still running, the note stays for a later call.
void CommodityInfoWidget::runDeferredReload()
{
    if (inNestedLoop() || m_saving || !m_refreshAfterLoop)
        return;
    m_refreshAfterLoop = false;
    onProductUpdateFinished(QStringList {m_productCode}, QString(), 0);
}

void CommodityInfoWidget::onProductUpdateFinished(QStringList codes, QString finishTime, int status)
{
    Q_UNUSED(finishTime)
    Q_UNUSED(status)
    if (m_placeholderMode || !codes.contains(m_productCode))
        return;
    if (m_saving || inNestedLoop()) {
        // A flag is enough: however many downloads finish meanwhile, one reload afterwards fetches
        // the current state.
        m_refreshAfterLoop = true;
        return;
    }
    // After an upload the pages still differ from the copy they were built from, but those values
    // have been sent, so no question is asked.
    if (!m_editSent && isDataModify()) {
        // The merchant let this download go past the edit: it stays as typed, and its 上传
        // compares with the copy it was made from.
        if (m_editKept)
            return;
        if (askUploadUnsaved()) {
            onSaveUploadBtnClicked();
            return;
        }
    }
    queryMessageInfoData();
}

// Passes a changed field to the page that shows it: "price" goes to the sales page, "saleStatus"
// to the other-info page. A key in none of the lists is ignored.
void CommodityInfoWidget::onRefreashcmDetailData(QString key)
{
    if (m_placeholderMode)
        return;
    static const QStringList basicKeys {QStringLiteral("cmTitle"), QStringLiteral("sellPoint")};
    static const QStringList salesKeys {QStringLiteral("itemCode"),
                                        QStringLiteral("mainInv"),
                                        QStringLiteral("mainPrice"),
                                        QStringLiteral("stock"),
                                        QStringLiteral("price"),
                                        QStringLiteral("supplierCmCode")};
    static const QStringList otherKeys {QStringLiteral("freightTemplateId"),
                                        QStringLiteral("saleStatus"),
                                        QStringLiteral("assortCode")};
    CMBasicWidget *target = nullptr;
    if (basicKeys.contains(key))
        target = m_basicPage;
    else if (salesKeys.contains(key))
        target = m_specPage;
    else if (otherKeys.contains(key))
        target = m_otherPage;
    if (target)
        target->updateData(key);
}

// QSplitter treats the sizes as relative weights, so the first widget, the list, gets nearly all
// the room and the pane shrinks towards its minimum. The row holding the upload button is hidden
// with it.
void CommodityInfoWidget::onMinBtnClicked()
{
    if (auto *splitter = qobject_cast<QSplitter *>(parentWidget()))
        splitter->setSizes({9999999, splitter->handleWidth() + 43});
    if (m_uploadBtn && m_uploadBtn->parentWidget())
        m_uploadBtn->parentWidget()->hide();
}

void CommodityInfoWidget::onMaxBtnClicked()
{
    // A size of 0 collapses the list if the splitter allows that. When the parent is not a
    // splitter, only the button's row changes.
    if (auto *splitter = qobject_cast<QSplitter *>(parentWidget()))
        splitter->setSizes({0, 9999999});
    if (m_uploadBtn && m_uploadBtn->parentWidget())
        m_uploadBtn->parentWidget()->show();
}

void CommodityInfoWidget::onRestoreBtnClicked()
{
    // Equal weights share the room evenly between list and pane, within their size limits.
    if (auto *splitter = qobject_cast<QSplitter *>(parentWidget()))
        splitter->setSizes({6666666, 6666666});
    if (m_uploadBtn && m_uploadBtn->parentWidget())
        m_uploadBtn->parentWidget()->show();
}

void CommodityInfoWidget::onEditBtnClicked()
{
    // The code is percent-encoded into the query of the edit page.
    const QString url = Url::itemEdit(m_productCode);
    PluginOpener::openUrl(QStringLiteral("高级编辑"), url);
    CMDetailReport::click(QStringLiteral("050007"));
}

// A plain QWidget subclass does not paint its style sheet background by itself; drawing PE_Widget
// makes the rules for the pane take effect.
void CommodityInfoWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void CommodityInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The mask does not exist until something creates it; once there, it is placed again at each
    // resize.
    if (m_mask)
        placeMask();
}
