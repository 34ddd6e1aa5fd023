#include "CommodityManagerCommodityTableView.h"

#include "CommodityManagerCommodityDelegate.h"
#include "CommodityManagerCommodityHeadView.h"
#include "CommodityManagerCommodityTableModel.h"
#include "CommodityManagerCore.h"
#include "ManagerResources.h"
#include "TableWidgetHeadDataManager.h"
#include "app/CommonMethod.h"
#include "commodity/data/goodsApi.h"
#include "net/Url.h"
#include "telemetry/BurPointDataManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QFile>
#include <QHeaderView>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {
QString tableStyle()
{
    QFile file(QStringLiteral(":/Resource/QSS/TradeManagerTableview.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

CommodityManagerCommodityTableView::CommodityManagerCommodityTableView(QWidget *parent)
    : QTableView(parent)
{
    ManagerResources::ensureLoaded();
    m_model = new CommodityManagerCommodityTableModel(this);
    frozenTableView = new QTableView(this);
    frozenTableView->setObjectName(QStringLiteral("frozenTableView"));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    m_header = new CommodityManagerCommodityHeadView(Qt::Horizontal, frozenTableView);
    frozenTableView->setHorizontalHeader(m_header);
    m_header->setHighlightSections(false);
    connect(m_header,
            &CommodityManagerCommodityHeadView::headCheckBoxToggled,
            this,
            &CommodityManagerCommodityTableView::onHeaderCheck);
    connect(m_model,
            &CommodityManagerCommodityTableModel::checkCancel,
            m_header,
            &CommodityManagerCommodityHeadView::onCheckCancel);
    connect(m_model,
            &CommodityManagerCommodityTableModel::rowListUpdateFinished,
            this,
            &CommodityManagerCommodityTableView::onRowListUpdateFinished);
    setModel(m_model);
    frozenTableView->setModel(m_model);
    frozenTableView->setSelectionModel(selectionModel());

    // The frozen view.
    frozenTableView->setFocusPolicy(Qt::NoFocus);
    frozenTableView->verticalHeader()->hide();
    frozenTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenTableView->setVerticalScrollMode(verticalScrollMode());
    for (int col = 3; col < CommodityManagerCommodityTableModel::ColumnCount; ++col)
        frozenTableView->setColumnHidden(col, true);
    viewport()->stackUnder(frozenTableView);
    frozenTableView->show();
    connect(horizontalHeader(),
            &QHeaderView::sectionResized,
            this,
            &CommodityManagerCommodityTableView::updateFztvSectionWidth);
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            frozenTableView->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozenTableView->horizontalHeader(),
            &QHeaderView::sectionResized,
            this,
            &CommodityManagerCommodityTableView::updateThisSectionWidth);
    connect(frozenTableView->verticalScrollBar(),
            &QScrollBar::valueChanged,
            verticalScrollBar(),
            &QScrollBar::setValue);

    setAutoScroll(false);
    frozenTableView->setAutoScroll(false);
    connect(
        this, &QTableView::clicked, this, &CommodityManagerCommodityTableView::onTableViewClicked);
    connect(frozenTableView,
            &QTableView::clicked,
            this,
            &CommodityManagerCommodityTableView::onTableViewClicked);
    setItemDelegate(new CommodityManagerCommodityDelegate(this));
    frozenTableView->setItemDelegate(new CommodityManagerCommodityDelegate(frozenTableView));
    horizontalHeader()->setFixedHeight(38);
    m_header->setFixedHeight(38);
    verticalHeader()->setDefaultSectionSize(38);
    frozenTableView->verticalHeader()->setDefaultSectionSize(38);

    m_checkAction = new QAction(QStringLiteral("勾选"), this);
    m_uncheckAction = new QAction(QStringLiteral("取消勾选"), this);
    m_updateAction = new QAction(QStringLiteral("更新勾选"), this);
    m_openAction = new QAction(QStringLiteral("打开商品详情"), this);
    m_copyAction = new QAction(QStringLiteral("复制商品链接"), this);
    m_editAction = new QAction(QStringLiteral("在线编辑"), this);
    m_spaceAction = new QAction(this);
    connect(m_checkAction, &QAction::triggered, this, &CommodityManagerCommodityTableView::onCheck);
    connect(
        m_uncheckAction, &QAction::triggered, this, &CommodityManagerCommodityTableView::onUnCheck);
    connect(m_updateAction, &QAction::triggered, this, [] {
        CommodityManagerCore::getInstance()->onMenuUpdateSelectedAction();
    });
    connect(
        m_openAction, &QAction::triggered, this, &CommodityManagerCommodityTableView::onOpenInfo);
    connect(
        m_copyAction, &QAction::triggered, this, &CommodityManagerCommodityTableView::onCopyInfo);
    connect(
        m_editAction, &QAction::triggered, this, &CommodityManagerCommodityTableView::onEditOnline);
    connect(m_spaceAction,
            &QAction::triggered,
            this,
            &CommodityManagerCommodityTableView::onSpaceClicked);
    addAction(m_spaceAction);
    frozenTableView->addAction(m_spaceAction);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("commodityTableMenu"));
    m_menu->addAction(m_checkAction);
    m_menu->addAction(m_uncheckAction);
    m_menu->addAction(m_updateAction);
    m_menu->addAction(m_openAction);
    m_menu->addAction(m_copyAction);
    m_menu->addAction(m_editAction);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:white;border-style:none;}QMenu::item {font-size: 8pt;color: "
        "#666666;background-color:#ffffff;border-style:solid;border-width:1px;border-color:#f6f6f6;"
        "padding:8px;}QMenu::item:selected {background-color:#f6f6f6;color:#00a1ff;}QMenu::item:!"
        "enabled {background-color:white;color:#999999;}QMenu::item:hover {color:#00a1ff;}"));

    verticalHeader()->hide();
    const int frozenWidths[] = {50, 65, 200};
    for (int col = 0; col < 3; ++col) {
        setColumnWidth(col, frozenWidths[col]);
        frozenTableView->setColumnWidth(col, frozenWidths[col]);
    }
    const int mainWidths[] = {70, 160, 140, 70};
    for (int col = 3; col < 7; ++col)
        setColumnWidth(col, mainWidths[col - 3]);
    defaultColumnWidths = {50, 65, 200, 70, 160, 140, 70};
    while (defaultColumnWidths.size() < CommodityManagerCommodityTableModel::ColumnCount)
        defaultColumnWidths.append(100);

    for (QTableView *view : {static_cast<QTableView *>(this), frozenTableView}) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->setAlternatingRowColors(true);
        view->setWordWrap(false);
        connect(view,
                &QWidget::customContextMenuRequested,
                this,
                &CommodityManagerCommodityTableView::onCustomContextMenuRequested);
    }
    // Only the main bar pages: the frozen bar follows it, so one scroll appends once.
    connect(verticalScrollBar(),
            &QScrollBar::valueChanged,
            this,
            &CommodityManagerCommodityTableView::onScrollValueChanged);
    horizontalHeader()->setStyleSheet(QString());
    // The header's own font is the sections' font, so that its painted "全选" matches them.
    const QString base
        = tableStyle()
        + QStringLiteral(
              "QHeaderView{font-family:\"Microsoft YaHei\";font-size:13px;color:#333333;}");
    setStyleSheet(base + QStringLiteral("QTableView{border-width:1px;}"));
    frozenTableView->setStyleSheet(
        base + QStringLiteral("QTableView{border-width:0px;border-left-width:1px;}"));
    updateFztvGeometry();
    QPointer<CommodityManagerCommodityTableView> self(this);
    QTimer::singleShot(20, this, [self] {
        if (self)
            self->hideSelectColumn(
                TableWidgetHeadDataManager::getInstance()->getCommodityManagerHideColumnList());
    });
    setTextElideMode(Qt::ElideRight);
}

void CommodityManagerCommodityTableView::setType(int type)
{
    m_model->setType(type);
}

void CommodityManagerCommodityTableView::clearHeaderBox()
{
    m_header->onCheckCancel();
}

void CommodityManagerCommodityTableView::fresh()
{
    clearHeaderBox();
    m_model->freshData();
    if (m_model->rowCount() == 0)
        emit emptied();
}

void CommodityManagerCommodityTableView::fresh(queryConditionStr condition)
{
    clearHeaderBox();
    // A new filter shows its first matches: the old position would hide them.
    scrollToTop();
    m_model->setCondition(condition);
    m_model->freshData();
    if (m_model->rowCount() == 0)
        emit emptied();
}

QList<mainCommidityStr> CommodityManagerCommodityTableView::checkedItems()
{
    return m_model->checkedItems();
}

void CommodityManagerCommodityTableView::update(QList<mainCommidityStr> &list)
{
    m_model->updateData(list);
}

void CommodityManagerCommodityTableView::scrolltoItem()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (!selected.isEmpty())
        scrollTo(selected.first(), QAbstractItemView::EnsureVisible);
}

void CommodityManagerCommodityTableView::hideSelectColumn(QList<int> columns)
{
    qDebug() << "hideSelectColumn" << columns.size();
    const int count = CommodityManagerCommodityTableModel::ColumnCount;
    for (int col = 3; col < count; ++col)
        setColumnHidden(col, false);
    setColumnHidden(15, true);
    for (int col : qAsConst(columns)) {
        if (col >= 0 && col < count)
            setColumnHidden(col, true);
    }
    const int firstWidths[] = {50, 65, 200, 70};
    for (int col = 0; col < 4; ++col)
        setColumnWidth(col, firstWidths[col]);
    int sum = 0;
    int last = -1;
    for (int col = 0; col < count; ++col) {
        if (isColumnHidden(col))
            continue;
        setColumnWidth(col, defaultColumnWidths.at(col));
        sum += defaultColumnWidths.at(col);
        last = col;
    }
    const int rest = width() - sum;
    if (last >= 0 && rest >= 0)
        setColumnWidth(last, defaultColumnWidths.at(last) + rest);
}

void CommodityManagerCommodityTableView::onScrollValueChanged(int value)
{
    if (value != verticalScrollBar()->maximum())
        return;
    if (qobject_cast<CommodityManagerCommodityTableModel *>(model()))
        m_model->appendData();
}

void CommodityManagerCommodityTableView::onCustomContextMenuRequested(QPoint pos)
{
    m_updateAction->setEnabled(!goodsApi::getInstance()->getDownloadStatus());
    const bool single = selectionModel()->selectedRows().size() < 2;
    m_openAction->setEnabled(single);
    m_copyAction->setEnabled(single);
    m_editAction->setEnabled(single);
    m_menu->move(mapToGlobal(pos));
    m_menu->exec();
}

void CommodityManagerCommodityTableView::onSelectAll()
{
    selectAll();
}

QVector<int> CommodityManagerCommodityTableView::selectedRowList() const
{
    QVector<int> list;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    list.reserve(selected.size());
    for (const QModelIndex &index : selected)
        list.append(index.row());
    return list;
}

void CommodityManagerCommodityTableView::onSpaceClicked()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        if (!m_model->item(index.row()).isChecked) {
            onCheck();
            return;
        }
    }
    onUnCheck();
}

void CommodityManagerCommodityTableView::onHeaderCheck(bool toggled)
{
    m_model->setAllChecked(toggled);
}

void CommodityManagerCommodityTableView::onCheck()
{
    m_model->setChecked(selectedRowList(), true);
}

void CommodityManagerCommodityTableView::onUnCheck()
{
    m_model->setChecked(selectedRowList(), false);
    clearHeaderBox();
}

void CommodityManagerCommodityTableView::reportMenu(const char *codeOnSale, const char *codeForSale)
{
    const int index = CommodityManagerCore::getInstance()->navigationIndex();
    if (index == 0) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSCS"),
                                                            QStringLiteral("CSSPLB"),
                                                            QLatin1String(codeOnSale),
                                                            QStringLiteral("商品-线上出售"),
                                                            QJsonObject());
    } else if (index == 1) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPXSDS"),
                                                            QStringLiteral("DSSPLB"),
                                                            QLatin1String(codeForSale),
                                                            QStringLiteral("商品-线上待售"),
                                                            QJsonObject());
    }
}

void CommodityManagerCommodityTableView::onOpenInfo()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const mainCommidityStr record = m_model->item(current.row());
    CommonMethod::getInstance()->addNewTabPage(
        PageWeb, Url::itemInfo(record.supplierCode, record.productCode));
    reportMenu("SP02030002", "SP03030002");
}

void CommodityManagerCommodityTableView::onCopyInfo()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const mainCommidityStr record = m_model->item(current.row());
    QApplication::clipboard()->setText(Url::itemInfo(record.supplierCode, record.productCode),
                                       QClipboard::Clipboard);
    reportMenu("SP02030003", "SP03030003");
}

void CommodityManagerCommodityTableView::onEditOnline()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const mainCommidityStr record = m_model->item(current.row());
    CommonMethod::getInstance()->addNewTabPage(PageWeb, Url::itemEdit(record.productCode));
    reportMenu("SP02030004", "SP03030004");
}

void CommodityManagerCommodityTableView::onTableViewClicked(QModelIndex index)
{
    if (selectionModel()->selectedIndexes().contains(index)) {
        const mainCommidityStr record = m_model->item(index.row());
        const bool shown = emit productCodeTriggered(record.productCode,
                                                     record.upLoadFail != QLatin1String("0"));
        if (!shown) {
            setCurrentIndex(lastClickedIndex);
            frozenTableView->setCurrentIndex(lastClickedIndex);
        }
    }
    lastClickedIndex = index;
}

void CommodityManagerCommodityTableView::onRowListUpdateFinished(QList<int> rowList)
{
    if (rowList.isEmpty())
        return;
    for (int row : qAsConst(rowList)) {
        selectionModel()->select(
            QItemSelection(
                m_model->index(row, 0),
                m_model->index(row, CommodityManagerCommodityTableModel::ColumnCount - 1)),
            QItemSelectionModel::Select);
    }
}

void CommodityManagerCommodityTableView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space)
        onSpaceClicked();
}

void CommodityManagerCommodityTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFztvGeometry();
}

QModelIndex CommodityManagerCommodityTableView::moveCursor(CursorAction cursorAction,
                                                           Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > 0
        && visualRect(current).topLeft().x() < frozenTableView->columnWidth(0)) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x()
            - frozenTableView->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void CommodityManagerCommodityTableView::updateFztvGeometry()
{
    frozenTableView->setGeometry(0,
                                 frameWidth(),
                                 columnWidth(0) + columnWidth(1) + columnWidth(2) + 1,
                                 viewport()->height() + horizontalHeader()->height());
}

void CommodityManagerCommodityTableView::updateFztvSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex > 2)
        return;
    frozenTableView->setColumnWidth(logicalIndex, newSize);
    updateFztvGeometry();
}

void CommodityManagerCommodityTableView::updateThisSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex > 2)
        return;
    setColumnWidth(logicalIndex, newSize);
}
