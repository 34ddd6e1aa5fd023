/*
 * Builds the function bar of the goods page: six buttons, the menus that drop from four of them,
 * and the unread marks for import and export results. Hovering drives the menus: a button's moveIn
 * opens its menu, and the moveOut of button or menu closes it unless the pointer went into a menu
 * that belongs to it. Chosen entries go to CommodityManagerCore, the batch entries only after a
 * check that products are ticked. The marks live in an ini file in the user's directory and are
 * mirrored as red dots on button and menu, so these places have to change together. While goodsApi
 * downloads, every button but the add button is disabled.
 */
#include "CommodityManagerFunctionWidget.h"

#include "CommidityInitBottomWidget.h"
#include "CommodityManagerCore.h"
#include "CommodityManagerFunctionButton.h"
#include "ManagerResources.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMExchangeService.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/PopupCloser.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include <QAction>
#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPainter>
#include <QSettings>
#include <QStyleOption>

namespace {
// Group names in the ini file; readMark and writeMark append the key, giving for example
// UnReadImportHistory/HasUnRead. Renaming one loses the marks already stored under it.
const char kImportGroup[] = "UnReadImportHistory";
const char kExportGroup[] = "UnReadExportHistory";
const QString kPictures = QStringLiteral(":/Resource/CommodityManagerWindow/");

void hideMenus(std::initializer_list<CommodityManagerMenu *> menus)
{
    for (CommodityManagerMenu *menu : menus)
        menu->hide();
}
} // namespace

CommodityManagerFunctionWidget::CommodityManagerFunctionWidget(QWidget *parent)
    : QWidget(parent)
{
    ManagerResources::ensureLoaded();
    setObjectName(QStringLiteral("CommodityManagerFunctionWidget"));
    // Import and export results arrive by push through the export service: they light the
    // history marks, and its refusals show beside the export button, which says that it waits.
    if (CMExchangeService *service = GoodsPageHooks::exchangeService()) {
        // Connected before the buttons and menus exist. That works because the slots read the
        // members when a signal arrives, not when the connection is made.
        connect(
            service, &CMExchangeService::pushMsg, this, &CommodityManagerFunctionWidget::onPushMsg);
        connect(service,
                &CMExchangeService::exportError,
                this,
                &CommodityManagerFunctionWidget::onExportError);
        // An export request on a silent server waits up to the request time limit.
        connect(service, &CMExchangeService::exportWaiting, this, [this](bool waiting) {
            // Only the caption changes; whether the button is enabled stays with
            // onNetworkStatusChanged.
            m_export->setText(waiting ? QStringLiteral("导出中…") : QStringLiteral("导出"));
        });
    }
    resize(1250, 46);
    setMinimumSize(1250, 46);
    setMaximumSize(66666, 64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setStyleSheet(QStringLiteral(
        "QWidget#CommodityManagerFunctionWidget{background: #FFFFFF;border-radius: 4px;}"));
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    CommodityManagerCore *core = CommodityManagerCore::getInstance();
    // One row per button. The field button points at the member that receives the new widget, so
    // the loop below can fill m_add to m_export by itself.
    struct ButtonPlan
    {
        CommodityManagerFunctionButton **button;
        const char *name;
        int type;
        const char *caption;
        const char *picture;
        bool menu;
    };
    // The row order is the order from left to right. The name is what button() searches for, the
    // type selects the positions in CommodityManagerFunctionButton::positions, and the picture is
    // the stem of the file names: "download" leads to download_normal.png and
    // download_disabled.png under kPictures.
    const ButtonPlan plans[] = {
        {&m_add, "functionButton_add", 1, "新增商品", "add", false},
        {&m_upload, "functionButton_upload", 2, "上传商品", "upload", false},
        {&m_download, "functionButton_download", 3, "下载商品", "download", true},
        {&m_batch, "functionButton_batchedit", 4, "批量操作", "batchedit", true},
        {&m_import, "functionButton_import", 5, "导入", "import", true},
        {&m_export, "functionButton_export", 6, "导出", "export", true},
    };
    for (const ButtonPlan &plan : plans) {
        auto *button = new CommodityManagerFunctionButton(this);
        button->setObjectName(QLatin1String(plan.name));
        button->setFixedSize(116, 46);
        button->SetButtonType(plan.type);
        button->setText(QString::fromUtf8(plan.caption));
        const QString base = kPictures + QLatin1String(plan.picture);
        // The normal picture also serves as the hover picture, so under the mouse only the caption
        // colour and the arrow change, not the icon.
        button->setPixmap(base + QStringLiteral("_normal.png"),
                          base + QStringLiteral("_normal.png"),
                          base + QStringLiteral("_disabled.png"));
        // Buttons without a menu get no arrow pictures; their arrows stay null and are not
        // painted.
        if (plan.menu)
            button->setPixmapArrow(kPictures + QStringLiteral("normal_down.png"),
                                   kPictures + QStringLiteral("focusup.png"),
                                   kPictures + QStringLiteral("normal_up.png"));
        layout->addWidget(button);
        *plan.button = button;
    }
    // Takes up the spare width so that the buttons stay together on the left: six of 116 make 696
    // pixels, and with the spacer's 551 that is 1247 of the minimum 1250.
    layout->addSpacerItem(new QSpacerItem(551, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    connect(m_add,
            &CommodityManagerFunctionButton::clicked,
            core,
            &CommodityManagerCore::onAbbBtnClicked);
    // The add and upload buttons have no menu of their own, but entering them still closes a
    // neighbour's open menu.
    connect(m_add,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::hideAllSubMenu);
    connect(m_upload,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::hideAllSubMenu);
    // clicked() carries no position, so the lambda works it out at the moment of the click; a
    // point computed here would be wrong once the window moves.
    connect(m_upload, &CommodityManagerFunctionButton::clicked, this, [this] {
        CommodityManagerCore::getInstance()->onUploadAction(toastPoint(m_upload));
    });
    connect(m_download,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::onDownloadButtonMoveIn);
    connect(m_download,
            &CommodityManagerFunctionButton::moveOut,
            this,
            &CommodityManagerFunctionWidget::onDownloadButtonMoveOut);
    connect(m_batch,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::onBatchEditButtonMoveIn);
    connect(m_batch,
            &CommodityManagerFunctionButton::moveOut,
            this,
            &CommodityManagerFunctionWidget::onBatchEditButtonMoveOut);
    connect(m_import,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::onImportButtonMoveIn);
    connect(m_import,
            &CommodityManagerFunctionButton::moveOut,
            this,
            &CommodityManagerFunctionWidget::onImportButtonMoveOut);
    connect(m_export,
            &CommodityManagerFunctionButton::moveIn,
            this,
            &CommodityManagerFunctionWidget::onExportButtonMoveIn);
    connect(m_export,
            &CommodityManagerFunctionButton::moveOut,
            this,
            &CommodityManagerFunctionWidget::onExportButtonMoveOut);
    // Restores the dots from marks saved earlier. The menus' own dots follow further down, because
    // the menus do not exist yet.
    if (hasUnReadImportHistory())
        m_import->isDrawRedCycle(true);
    if (hasUnReadExportHistory())
        m_export->isDrawRedCycle(true);

    for (int i = 0; i < MenuCount; ++i) {
        // Created without a parent, so no QObject parent deletes them; the destructor does.
        m_menus[i] = new CommodityManagerMenu;
        m_menus[i]->setObjectName(QStringLiteral("commodityMenu_%1").arg(i));
    }
    CommodityManagerMenu *download = m_menus[DownloadMenu];
    CommodityManagerMenu *batch = m_menus[BatchMenu];
    CommodityManagerMenu *item = m_menus[ItemMenu];
    CommodityManagerMenu *store = m_menus[StoreMenu];
    CommodityManagerMenu *import = m_menus[ImportMenu];
    CommodityManagerMenu *exporting = m_menus[ExportMenu];

    // Wraps a slot of the core for the batch entries: choosing the price entry with nothing ticked
    // shows the hint and stops, with ticked products it calls onPriceAction. The slot pointer is
    // captured by value because the returned lambda outlives this call.
    auto guarded = [this](void (CommodityManagerCore::*slot)()) {
        return [this, slot] {
            if (!bShowNoticeTips())
                (CommodityManagerCore::getInstance()->*slot)();
        };
    };
    connect(addEntry(download, "下载增量商品"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onUpdateAction);
    connect(addEntry(download, "下载全部商品"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onUpgradeAction);
    // Connected directly, without the guard of the batch entries, so the core's slot also runs
    // when nothing is ticked.
    connect(addEntry(download, "更新勾选商品"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onBtnpdateSelectedAction);
    // These two have no triggered connection. They only open a side menu, when
    // onBatchEditMenuHovered recognises them by pointer, which is why they are kept as members.
    m_itemEntry = addEntry(batch, "商品信息");
    m_storeEntry = addEntry(batch, "物流仓库");
    connect(addEntry(item, "商品标题"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onSellerHeaderAction));
    connect(addEntry(item, "商品编码"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onSellerCodeAction));
    connect(addEntry(item, "商品分类"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onShopCategoryAction));
    connect(addEntry(item, "商品价格"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onPriceAction));
    connect(addEntry(item, "商品卖点"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onSellingPointAction));
    connect(addEntry(item, "商品库存"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onInventoryAction));
    connect(addEntry(item, "销售状态"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onSaleStateAction));
    connect(addEntry(store, "运费模版"),
            &QAction::triggered,
            this,
            guarded(&CommodityManagerCore::onFreightTemplateAction));
    connect(addEntry(import, "导入商品"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onImportBtnClicked);
    connect(addEntry(import, "历史导入记录"),
            &QAction::triggered,
            this,
            &CommodityManagerFunctionWidget::onImportGoodHistoryAction);
    // Kept as members, as is the group entry below, because onExportButtonMoveIn enables or
    // disables them each time the menu opens.
    m_exportChecked = addEntry(exporting, "导出勾选商品");
    connect(m_exportChecked,
            &QAction::triggered,
            this,
            &CommodityManagerFunctionWidget::onExportChoosedAction);
    m_exportGroup = addEntry(exporting, "导出当前分组");
    connect(
        m_exportGroup, &QAction::triggered, core, &CommodityManagerCore::onExportCurGroupAction);
    connect(addEntry(exporting, "导出所有商品"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onExportAllAction);
    connect(addEntry(exporting, "自定义导出"),
            &QAction::triggered,
            core,
            &CommodityManagerCore::onExportCustomAction);
    connect(addEntry(exporting, "历史导出记录"),
            &QAction::triggered,
            this,
            &CommodityManagerFunctionWidget::onexportHistoryAction);

    download->setUpArrow();
    batch->setUpWithChildMenu();
    item->setNormal();
    store->setNormal();
    import->setUpArrow();
    exporting->setUpArrow();
    connect(download,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onDownloadMenuMoveOut);
    connect(batch,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onBatchEditMenuMoveOut);
    connect(item,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onBatchEditItemMenuMoveOut);
    connect(store,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onBatchEditStoreMenuMoveOut);
    connect(import,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onImportMenuMoveOut);
    connect(exporting,
            &CommodityManagerMenu::moveOut,
            this,
            &CommodityManagerFunctionWidget::onExportMenuMoveOut);
    // QMenu::triggered fires for whichever entry is chosen, in addition to the entry's own signal,
    // so one connection closes the menu for all of its entries.
    connect(download,
            &QMenu::triggered,
            this,
            &CommodityManagerFunctionWidget::onDownloadMenuTriggered);
    connect(batch, &QMenu::hovered, this, &CommodityManagerFunctionWidget::onBatchEditMenuHovered);
    connect(item,
            &QMenu::triggered,
            this,
            &CommodityManagerFunctionWidget::onBatchEditItemMenuTriggered);
    connect(store,
            &QMenu::triggered,
            this,
            &CommodityManagerFunctionWidget::onBatchEditStoreMenuTriggered);
    // Closed before the entry's window opens, which would otherwise stand in front of it.
    connect(import, &QMenu::triggered, this, &CommodityManagerFunctionWidget::onImportMenuMoveOut);
    connect(
        exporting, &QMenu::triggered, this, &CommodityManagerFunctionWidget::onExportMenuMoveOut);
    // They take no focus, so Escape and a press elsewhere reach them only through a closer.
    connect(new PopupCloser(download, {m_download}),
            &PopupCloser::closeRequested,
            this,
            &CommodityManagerFunctionWidget::onDownloadMenuMoveOut);
    connect(new PopupCloser(import, {m_import}),
            &PopupCloser::closeRequested,
            this,
            &CommodityManagerFunctionWidget::onImportMenuMoveOut);
    connect(new PopupCloser(exporting, {m_export}),
            &PopupCloser::closeRequested,
            this,
            &CommodityManagerFunctionWidget::onExportMenuMoveOut);
    // Brings the menu dots in line with the button dots set above; both come from the same stored
    // marks.
    if (hasUnReadImportHistory())
        import->isDrawRedCycle(0, true);
    if (hasUnReadExportHistory())
        exporting->isDrawRedCycle(1, true);

    // The signal only says that something changed; the slot asks goodsApi for the current status
    // itself.
    connect(goodsApi::getInstance(),
            &goodsApi::operationRunFlag,
            this,
            &CommodityManagerFunctionWidget::onNetworkStatusChanged);
    connect(goodsApi::getInstance(),
            &goodsApi::downloadStopped,
            this,
            &CommodityManagerFunctionWidget::onDownloadStopped);
    // Sets the starting state: if a download is already running when the bar is built, the buttons
    // must not wait for the next signal to be disabled.
    onNetworkStatusChanged();
}

// The menus have no parent, so they are deleted here. The loop variable is a reference to the
// pointer, so the array slot itself becomes null, the state that hideAllSubMenu checks for.
CommodityManagerFunctionWidget::~CommodityManagerFunctionWidget()
{
    for (CommodityManagerMenu *&menu : m_menus) {
        delete menu;
        menu = nullptr;
    }
}

// Puts a separator before every entry but the first. The action's parent is this widget and not
// the menu: action() finds entries among this widget's children, and deleting a menu does not
// delete them.
QAction *CommodityManagerFunctionWidget::addEntry(CommodityManagerMenu *menu, const char *text)
{
    if (!menu->actions().isEmpty())
        menu->addSeparator();
    auto *action = new QAction(QString::fromUtf8(text), this);
    menu->addAction(action);
    return action;
}

// Looks a button up by the object name from the plan table, such as "functionButton_export"; null
// when no button has that name.
CommodityManagerFunctionButton *
CommodityManagerFunctionWidget::button(const QString &objectName) const
{
    return findChild<CommodityManagerFunctionButton *>(objectName);
}

// Compares the whole caption, so a changed menu text must change in the callers as well. The first
// match wins, and null is returned when there is none.
QAction *CommodityManagerFunctionWidget::action(const QString &text) const
{
    for (QAction *entry : findChildren<QAction *>()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

// Covers upload, download and batch editing; the add, import and export buttons keep their
// visibility.
void CommodityManagerFunctionWidget::setVisibleSomeControlWidget(bool visible)
{
    m_upload->setVisible(visible);
    m_download->setVisible(visible);
    m_batch->setVisible(visible);
}

// Built anew on each call, so the marks follow the current user directory instead of one
// remembered from start-up.
QString CommodityManagerFunctionWidget::unreadFile()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/UnReadHistory.ini");
}

// A missing file means nothing is unread. Otherwise only the exact text "true" counts, the form
// writeMark stores; a missing key gives an empty string and so false.
bool CommodityManagerFunctionWidget::readMark(const char *group, const char *logName)
{
    const QString file = unreadFile();
    if (!QFileInfo::exists(file))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    const bool unread
        = settings.value(QLatin1String(group) + QStringLiteral("/HasUnRead")).toString()
        == QLatin1String("true");
    qDebug() << logName << unread;
    return unread;
}

// The change is written out at the latest when the local QSettings is destroyed at the end of the
// function, so a following readMark, which opens its own object, sees it.
void CommodityManagerFunctionWidget::writeMark(const char *group, bool unread)
{
    QSettings settings(unreadFile(), QSettings::IniFormat);
    settings.setValue(QLatin1String(group) + QStringLiteral("/HasUnRead"),
                      unread ? QStringLiteral("true") : QStringLiteral("false"));
}

bool CommodityManagerFunctionWidget::hasUnReadImportHistory()
{
    return readMark(kImportGroup, "CommodityManagerFunctionWidget::hasUnReadImportHistory");
}

bool CommodityManagerFunctionWidget::hasUnReadExportHistory()
{
    return readMark(kExportGroup, "CommodityManagerFunctionWidget::hasUnReadExportHistory");
}

void CommodityManagerFunctionWidget::SethasUnReadImportHistory(bool unread)
{
    writeMark(kImportGroup, unread);
}

void CommodityManagerFunctionWidget::SethasUnReadExportHistory(bool unread)
{
    writeMark(kExportGroup, unread);
}

// Gives screen coordinates, as the tool tip is not placed relative to this bar. A 46 pixel high
// button whose corner is at (300, 100) gives (300, 148).
QPoint CommodityManagerFunctionWidget::toastPoint(QWidget *button) const
{
    // Just below the button, never over it: the merchant looks where they pressed.
    return button->mapToGlobal(QPoint(0, button->height() + 2));
}

// True means that nothing is ticked and the hint was shown, so the caller must stop; false lets
// the action go on. With no tab shown the list is empty too, and the hint appears.
bool CommodityManagerFunctionWidget::bShowNoticeTips()
{
    if (!CommodityManagerCore::getInstance()->checkedOfCurrentView().isEmpty())
        return false;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(toastPoint(m_batch), QStringLiteral("请先勾选商品后继续操作"), 2000);
    return true;
}

// Lift is how far the menu reaches up over the button. With the button's corner at (200, 100),
// height 46 and lift 16, the menu goes to (191, 130), overlapping the button's lower 16 pixels, so
// the pointer can pass from one to the other without a gap.
void CommodityManagerFunctionWidget::openMenu(CommodityManagerFunctionButton *button,
                                              CommodityManagerMenu *menu,
                                              int lift)
{
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    menu->move(topLeft.x() - 9, topLeft.y() + button->height() - lift);
    menu->showAndRaise();
}

// All menus are checked before the first is hidden: if one is missing, nothing happens at all. The
// buttons' arrows are not touched here.
void CommodityManagerFunctionWidget::hideAllSubMenu()
{
    for (CommodityManagerMenu *menu : m_menus) {
        if (!menu)
            return;
    }
    for (CommodityManagerMenu *menu : m_menus)
        menu->hide();
}

void CommodityManagerFunctionWidget::onDownloadButtonMoveIn()
{
    // Enter events can reach a disabled button too, so the check keeps its menu shut during a
    // download.
    if (!m_download->isEnabled())
        return;
    hideAllSubMenu();
    openMenu(m_download, m_menus[DownloadMenu], 16);
}

// Leaving the button downwards into its menu is not the end of the hover: the menu stays, the
// arrow shows open, and the menu's own moveOut closes both later. Leaving in another direction
// closes at once.
void CommodityManagerFunctionWidget::onDownloadButtonMoveOut()
{
    if (m_menus[DownloadMenu]->mouseIsIn()) {
        m_download->updateUpArrow(true);
        return;
    }
    m_menus[DownloadMenu]->hide();
    m_download->updateUpArrow(false);
}

// Also the target of the PopupCloser, so Escape or a press elsewhere ends in the same state as
// moving the mouse away.
void CommodityManagerFunctionWidget::onDownloadMenuMoveOut()
{
    m_menus[DownloadMenu]->hide();
    m_download->updateUpArrow(false);
}

void CommodityManagerFunctionWidget::onDownloadMenuTriggered(QAction *)
{
    m_menus[DownloadMenu]->hide();
}

void CommodityManagerFunctionWidget::onBatchEditButtonMoveIn()
{
    if (!m_batch->isEnabled())
        return;
    hideAllSubMenu();
    openMenu(m_batch, m_menus[BatchMenu], 16);
    hideMenus({m_menus[ItemMenu], m_menus[StoreMenu]});
}

// The batch menu and its two side menus count as one area: while the pointer is in one of the
// three, all stay as they are and the arrow shows open.
void CommodityManagerFunctionWidget::onBatchEditButtonMoveOut()
{
    if (m_menus[BatchMenu]->mouseIsIn() || m_menus[ItemMenu]->mouseIsIn()
        || m_menus[StoreMenu]->mouseIsIn()) {
        m_batch->updateUpArrow(true);
        return;
    }
    hideMenus({m_menus[BatchMenu], m_menus[ItemMenu], m_menus[StoreMenu]});
    m_batch->updateUpArrow(false);
}

// Moving sideways into a side menu must keep the batch menu, its anchor, open; going anywhere else
// closes the whole group.
void CommodityManagerFunctionWidget::onBatchEditMenuMoveOut()
{
    if (m_menus[ItemMenu]->mouseIsIn() || m_menus[StoreMenu]->mouseIsIn())
        return;
    hideMenus({m_menus[BatchMenu], m_menus[ItemMenu], m_menus[StoreMenu]});
    m_batch->updateUpArrow(false);
}

// Hides the other side menu first, so the two never stand open together. Positions are taken from
// the batch menu, overlapping it by 5 pixels: at (191, 130) and 120 wide, the item menu opens at
// (306, 134) and the store menu at (306, 174), 40 lower to match the second entry.
void CommodityManagerFunctionWidget::onBatchEditMenuHovered(QAction *action)
{
    CommodityManagerMenu *batch = m_menus[BatchMenu];
    if (action == m_itemEntry) {
        m_menus[StoreMenu]->hide();
        m_menus[ItemMenu]->move(batch->x() + batch->width() - 5, batch->y() + 4);
        m_menus[ItemMenu]->showAndRaise();
    } else if (action == m_storeEntry) {
        m_menus[ItemMenu]->hide();
        m_menus[StoreMenu]->move(batch->x() + batch->width() - 5, batch->y() + 44);
        m_menus[StoreMenu]->showAndRaise();
    }
}

// Going back into the batch menu leaves the item menu open beside it; it then closes when the
// store entry is hovered or the group is left.
void CommodityManagerFunctionWidget::onBatchEditItemMenuMoveOut()
{
    if (m_menus[BatchMenu]->mouseIsIn())
        return;
    hideMenus({m_menus[BatchMenu], m_menus[ItemMenu]});
    m_batch->updateUpArrow(false);
}

void CommodityManagerFunctionWidget::onBatchEditItemMenuTriggered(QAction *)
{
    hideMenus({m_menus[BatchMenu], m_menus[ItemMenu], m_menus[StoreMenu]});
}

// Unlike the item menu, this one closes itself even when the pointer returns to the batch menu;
// hovering the store entry opens it again.
void CommodityManagerFunctionWidget::onBatchEditStoreMenuMoveOut()
{
    m_menus[StoreMenu]->hide();
    if (m_menus[BatchMenu]->mouseIsIn())
        return;
    m_menus[BatchMenu]->hide();
    m_batch->updateUpArrow(false);
}

void CommodityManagerFunctionWidget::onBatchEditStoreMenuTriggered(QAction *)
{
    hideMenus({m_menus[BatchMenu], m_menus[ItemMenu], m_menus[StoreMenu]});
}

void CommodityManagerFunctionWidget::onImportButtonMoveIn()
{
    if (!m_import->isEnabled())
        return;
    hideAllSubMenu();
    m_import->updateUpArrow(false);
    openMenu(m_import, m_menus[ImportMenu], 13);
}

// Works as for the download button: the menu survives only if the pointer went into it.
void CommodityManagerFunctionWidget::onImportButtonMoveOut()
{
    if (m_menus[ImportMenu]->mouseIsIn()) {
        m_import->updateUpArrow(true);
        return;
    }
    m_menus[ImportMenu]->hide();
    m_import->updateUpArrow(false);
}

void CommodityManagerFunctionWidget::onImportMenuMoveOut()
{
    m_menus[ImportMenu]->hide();
    m_import->updateUpArrow(false);
}

// Opening the history counts as reading it, so the mark is cleared in all three places: the file,
// the button and the menu entry. Leaving one out would show a dot that disagrees with the others,
// or bring it back at the next start.
void CommodityManagerFunctionWidget::onImportGoodHistoryAction()
{
    SethasUnReadImportHistory(false);
    m_import->isDrawRedCycle(false);
    m_menus[ImportMenu]->isDrawRedCycle(0, false);
    m_menus[ImportMenu]->hide();
    CommonMethod::getInstance()->addNewTabPage(PageImportRecord, QStringLiteral("导入历史记录"));
    CommodityManagerCore::getInstance()->onImportGoodHistoryAction();
}

void CommodityManagerFunctionWidget::onExportButtonMoveIn()
{
    if (!m_export->isEnabled())
        return;
    const int index = CommodityManagerCore::getInstance()->navigationIndex();
    // Asked on every opening, because the navigation may have changed since. With entry 2 or 3
    // selected, exporting the ticked products and the current group is greyed out, while the other
    // export entries stay usable.
    const bool enabled = index != 2 && index != 3;
    m_exportChecked->setEnabled(enabled);
    m_exportGroup->setEnabled(enabled);
    hideAllSubMenu();
    m_export->updateUpArrow(false);
    openMenu(m_export, m_menus[ExportMenu], 16);
}

void CommodityManagerFunctionWidget::onExportButtonMoveOut()
{
    if (m_menus[ExportMenu]->mouseIsIn()) {
        m_export->updateUpArrow(true);
        return;
    }
    m_menus[ExportMenu]->hide();
    m_export->updateUpArrow(false);
}

void CommodityManagerFunctionWidget::onExportMenuMoveOut()
{
    m_menus[ExportMenu]->hide();
    m_export->updateUpArrow(false);
}

// Stands between entry and core because triggered() carries no position, and the core wants the
// point where its message should appear.
void CommodityManagerFunctionWidget::onExportChoosedAction()
{
    CommodityManagerCore::getInstance()->onExportChoosedAction(toastPoint(m_export));
}

// The counterpart of the import history. The menu is not hidden here, since its triggered signal
// is already connected to onExportMenuMoveOut.
void CommodityManagerFunctionWidget::onexportHistoryAction()
{
    SethasUnReadExportHistory(false);
    m_menus[ExportMenu]->isDrawRedCycle(1, false);
    m_export->isDrawRedCycle(false);
    CommonMethod::getInstance()->addNewTabPage(PageExportRecord, QStringLiteral("导出历史记录"));
    CommodityManagerCore::getInstance()->onexportHistoryAction();
}

void CommodityManagerFunctionWidget::onDownloadStopped(int reason)
{
    // The bottom bar keeps saying it; the toast is for a merchant looking at the goods.
    if (!isVisible())
        return;
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(toastPoint(m_download), CommidityInitBottomWidget::stopText(reason), 5000);
}

void CommodityManagerFunctionWidget::onExportError(QString text)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(QCusToolTip::WARING_TYPE);
    tip->setShowText(toastPoint(m_export), text, 2000);
}

// Two combinations light a mark: type 1 with state 30 for import, type 2 with state 5 for export.
// Anything else, such as type 1 with state 5, is only logged. The mark is also saved, so the dot
// returns after a restart until the history is opened.
void CommodityManagerFunctionWidget::onPushMsg(int msgType, QString fileId, int state)
{
    qDebug() << "CommodityManagerFunctionWidget::onPushMsg" << msgType << fileId << state;
    if (msgType == 1 && state == 30) {
        m_import->isDrawRedCycle(true);
        SethasUnReadImportHistory(true);
        m_menus[ImportMenu]->isDrawRedCycle(0, true);
    } else if (msgType == 2 && state == 5) {
        m_export->isDrawRedCycle(true);
        SethasUnReadExportHistory(true);
        m_menus[ExportMenu]->isDrawRedCycle(1, true);
    }
}

// The add button is left out of the list on purpose of the loop's scope: it remains usable during
// a download. Menus that are already open are not closed here.
void CommodityManagerFunctionWidget::onNetworkStatusChanged()
{
    const bool idle = !goodsApi::getInstance()->getDownloadStatus();
    for (CommodityManagerFunctionButton *button :
         {m_upload, m_download, m_batch, m_import, m_export})
        button->setEnabled(idle);
}

// Lets the style draw the background, so that the white, rounded look from the style sheet set in
// the constructor applies to this QWidget subclass.
void CommodityManagerFunctionWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void CommodityManagerFunctionWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
