#include "TradeTemplateManagerWindow.h"

#include "TradeDeliveryTemplateWindow.h"
#include "TradeManagerWaybillTemplate.h"
#include "telemetry/BurPointDataManager.h"
#include "trade/kit/PrintResources.h"
#include "trade/kit/WaybillTempData.h"
#include "widgets/controls/CommodityManagerMenu.h"
#include "widgets/tables/TreewidgetStyledItemDelegate.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSystemGroup = QStringLiteral("系统模板");
const QString kCustomGroup = QStringLiteral("自定义模板");
const QString kWaybillTitle = QStringLiteral("交易-运单模板");
const QString kDeliverTitle = QStringLiteral("交易-发货单模板");
} // namespace

TradeTemplateManagerWindow::TradeTemplateManagerWindow(QWidget *parent)
    : QWidget(parent)
{
    PrintResources::ensureLoaded();
    buildForm();
    initControl();
    installEventFilter(this);
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    m_tree->setItemDelegateForColumn(0, new TreewidgetStyledItemDelegate(this));
    m_tree->setIndentation(12);
    visitReport();
}

TradeTemplateManagerWindow::~TradeTemplateManagerWindow()
{
    delete m_menu;
}

void TradeTemplateManagerWindow::buildForm()
{
    setObjectName(QStringLiteral("TradeTemplateManagerWindow"));
    resize(836, 443);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(10);
    layout->setContentsMargins(15, 0, 15, 15);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_left"));
    left->setFixedWidth(220);
    left->setAttribute(Qt::WA_StyledBackground);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout"));
    leftLayout->setSpacing(10);
    leftLayout->setContentsMargins(0, 20, 0, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(0);
    m_btnWaybill = new QPushButton(QStringLiteral("运单"), left);
    m_btnWaybill->setObjectName(QStringLiteral("btn_waybill"));
    m_btnDeliver = new QPushButton(QStringLiteral("发货单"), left);
    m_btnDeliver->setObjectName(QStringLiteral("btn_deliver"));
    for (QPushButton *b : {m_btnWaybill, m_btnDeliver}) {
        b->setFixedSize(90, 26);
        b->setCheckable(true);
    }
    buttons->addStretch();
    buttons->addWidget(m_btnWaybill);
    buttons->addWidget(m_btnDeliver);
    buttons->addStretch();
    leftLayout->addLayout(buttons);

    m_left = new QStackedWidget(left);
    m_left->setObjectName(QStringLiteral("stackedWidget_left"));
    m_waybillSide = new QWidget;
    m_waybillSide->setObjectName(QStringLiteral("widget_waybill"));
    auto *waybillLayout = new QVBoxLayout(m_waybillSide);
    waybillLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    waybillLayout->setSpacing(15);
    waybillLayout->setContentsMargins(0, 0, 0, 15);
    m_tree = new QTreeWidget(m_waybillSide);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    auto *newTemp = new QPushButton(QStringLiteral("新增模板"), m_waybillSide);
    newTemp->setObjectName(QStringLiteral("btn_newTemp"));
    newTemp->setFixedSize(205, 32);
    waybillLayout->addWidget(m_tree);
    waybillLayout->addWidget(newTemp, 0, Qt::AlignHCenter);
    m_deliverSide = new QWidget;
    m_deliverSide->setObjectName(QStringLiteral("widget_deliver"));
    auto *deliverLayout = new QVBoxLayout(m_deliverSide);
    deliverLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    deliverLayout->setContentsMargins(20, 0, 0, 0);
    auto *deliverTemp = new QPushButton(QStringLiteral("发货单模板"), m_deliverSide);
    deliverTemp->setObjectName(QStringLiteral("btn_deliverTemp"));
    deliverTemp->setFixedSize(60, 16);
    deliverLayout->addWidget(deliverTemp);
    deliverLayout->addStretch();
    m_left->addWidget(m_waybillSide);
    m_left->addWidget(m_deliverSide);
    leftLayout->addWidget(m_left);
    layout->addWidget(left);

    m_right = new QStackedWidget(this);
    m_right->setObjectName(QStringLiteral("stackedWidget_right"));
    auto *waybillRight = new QWidget;
    waybillRight->setObjectName(QStringLiteral("waybillTemplateWidget"));
    auto *waybillRightLayout = new QVBoxLayout(waybillRight);
    waybillRightLayout->setObjectName(QStringLiteral("waybillTemplate_layout"));
    waybillRightLayout->setSpacing(0);
    waybillRightLayout->setContentsMargins(0, 0, 0, 0);
    auto *deliverRight = new QWidget;
    deliverRight->setObjectName(QStringLiteral("deliverTemplateWidget"));
    deliverRight->setAttribute(Qt::WA_StyledBackground);
    auto *deliverRightLayout = new QVBoxLayout(deliverRight);
    deliverRightLayout->setObjectName(QStringLiteral("deliverTemplate_layout"));
    deliverRightLayout->setSpacing(0);
    deliverRightLayout->setContentsMargins(1, 1, 1, 1);
    m_right->addWidget(waybillRight);
    m_right->addWidget(deliverRight);
    layout->addWidget(m_right, 1);

    setStyleSheet(QStringLiteral(
        "QWidget{font-family: \"Microsoft YaHei\";}"
        "QWidget#widget_left{background: white; border-radius: 4px;}"
        "QWidget#widget_waybill{background: white; border-bottom-left-radius: 4px; "
        "border-bottom-right-radius: 4px;}"
        "QWidget#widget_deliver{background: white;}"
        "QWidget#waybillTemplateWidget{border-radius: 4px;}"
        "QWidget#deliverTemplateWidget{background: white; border-radius: 4px;}"
        "QPushButton#btn_waybill, QPushButton#btn_deliver{font-size: 12px; color: #333333; "
        "background: #EEEEEE; border: none;}"
        "QPushButton#btn_waybill[selected=\"true\"], QPushButton#btn_deliver[selected=\"true\"]{"
        "font-weight: bold; color: white; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #009AFF, stop:1 #0066FF);}"
        "QPushButton#btn_waybill{border-top-left-radius: 4px; border-bottom-left-radius: 4px;}"
        "QPushButton#btn_deliver{border-top-right-radius: 4px; border-bottom-right-radius: "
        "4px;}"
        "QPushButton#btn_newTemp{border: 1px solid #0066FF; border-radius: 4px; font-size: "
        "12px; color: #0066FF; margin-left: 15px;}"
        "QPushButton#btn_newTemp:hover{background: #0066FF; color: white;}"
        "QPushButton#btn_deliverTemp{font-size: 12px; color: #666666; border: none;}"
        "QTreeWidget{font-size: 12px; color: #666666; background: white; margin-left: 15px; "
        "margin-right: 9px; outline: none;}"
        "QTreeWidget::item{background: white; height: 31px; margin-left: 2px;}"
        "QTreeWidget::item:hover, QTreeWidget::item:selected{color: #0066FF;}"
        "QTreeWidget::item:disabled{color: #666666;}"
        "QTreeWidget::branch{background: white;}"
        "QTreeWidget::branch:closed:has-children{border-image: none; image: "
        "url(:/Resource/TradeManagerWindow/shutup.png);}"
        "QTreeWidget::branch:open:has-children{border-image: none; image: "
        "url(:/Resource/TradeManagerWindow/expand.png);}"
        "QScrollBar:vertical{background: #ffffff; width: 6px;}"
        "QScrollBar::handle:vertical{background: #cccccc; border-radius: 3px;}"
        "QScrollBar::add-line, QScrollBar::sub-line{background: transparent;}"));
    QMetaObject::connectSlotsByName(this);
}

void TradeTemplateManagerWindow::initControl()
{
    m_btnWaybill->setProperty("selected", QVariant(true));
    m_btnDeliver->setProperty("selected", QVariant(false));
    m_tree->setColumnCount(1);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->header()->hide();
    setTreeWidgetContent();

    m_edit = new QAction(QStringLiteral("编辑"), this);
    connect(m_edit, &QAction::triggered, this, &TradeTemplateManagerWindow::onEditAction);
    m_delete = new QAction(QStringLiteral("删除"), this);
    connect(m_delete, &QAction::triggered, this, &TradeTemplateManagerWindow::onDeleteAction);
    m_menu = new CommodityManagerMenu;
    m_menu->addAction(m_edit);
    m_menu->addSeparator();
    m_menu->addAction(m_delete);
    m_menu->setFixedWidth(82);
    m_menu->setItemLeftPadding(24);

    QWidget *waybillRight = m_right->widget(0);
    m_editor = new TradeManagerWaybillTemplate(waybillRight);
    waybillRight->layout()->addWidget(m_editor);
    QWidget *deliverRight = m_right->widget(1);
    m_delivery = new TradeDeliveryTemplateWindow(deliverRight);
    deliverRight->layout()->addWidget(m_delivery);
    m_right->setCurrentIndex(0);

    connect(
        m_tree, &QTreeWidget::itemPressed, this, &TradeTemplateManagerWindow::onTreeWidgetPressed);
    connect(m_editor,
            &TradeManagerWaybillTemplate::newTempAdded,
            this,
            &TradeTemplateManagerWindow::onNewTempAdded);
    connect(m_editor,
            &TradeManagerWaybillTemplate::tempNameChanged,
            this,
            &TradeTemplateManagerWindow::onTempNameChanged);
    setLastSelectedState(true);
}

void TradeTemplateManagerWindow::setTreeWidgetContent()
{
    m_tree->clear();
    const QStringList names = WaybillTempData::getInstance()->getTemplateList();
    auto *system = new QTreeWidgetItem(m_tree, {kSystemGroup});
    system->setExpanded(true);
    auto *custom = new QTreeWidgetItem(m_tree, {kCustomGroup});
    custom->setExpanded(true);
    for (int i = 0; i < names.size(); ++i)
        new QTreeWidgetItem(i < WaybillSystemTemplateCount ? system : custom, {names.at(i)});
}

QTreeWidgetItem *TradeTemplateManagerWindow::itemOf(int index) const
{
    if (index < 0 || m_tree->topLevelItemCount() < 2)
        return nullptr;
    if (index >= WaybillSystemTemplateCount)
        return m_tree->topLevelItem(1)->child(index - WaybillSystemTemplateCount);
    return m_tree->topLevelItem(0)->child(index);
}

void TradeTemplateManagerWindow::setLastSelectedState(bool selected)
{
    if (QTreeWidgetItem *item = itemOf(WaybillTempData::getInstance()->getCurrentSelectedTemp()))
        item->setSelected(selected);
}

void TradeTemplateManagerWindow::report(const QString &page,
                                        const QString &module,
                                        const QString &element,
                                        const QString &title)
{
    if (BurPointDataManager *reports = BurPointDataManager::getInstance())
        reports->clickReportData(page, module, element, title, QJsonObject());
}

void TradeTemplateManagerWindow::visitReport()
{
    BurPointDataManager *reports = BurPointDataManager::getInstance();
    if (!reports)
        return;
    if (m_left->currentIndex() == 0)
        reports->visitReportData(kWaybillTitle,
                                 QStringLiteral("JYYDMB"),
                                 QStringLiteral("ToraviAssist://GZT/JYGLFL/JYYDMB"));
    else
        reports->visitReportData(kDeliverTitle,
                                 QStringLiteral("JYFHDMB"),
                                 QStringLiteral("ToraviAssist://GZT/JYGLFL/JYFHDMB"));
}

void TradeTemplateManagerWindow::onTreeWidgetPressed(QTreeWidgetItem *item, int)
{
    const Qt::MouseButtons buttons = QApplication::mouseButtons();
    if (buttons == Qt::LeftButton)
        m_menu->hide();
    if (!item)
        return;
    WaybillTempData *store = WaybillTempData::getInstance();
    if (!item->parent()) {
        item->setSelected(false);
        setLastSelectedState(true);
        return;
    }
    int index = item->parent()->indexOfChild(item);
    if (m_tree->indexOfTopLevelItem(item->parent()) == 1)
        index += WaybillSystemTemplateCount;
    auto switchTo = [this, store, index] {
        if (index == store->getCurrentSelectedTemp())
            return;
        m_editor->setTemplateIndex(index, true);
        store->setCurrentSelectedTemp(index);
    };
    if (buttons == Qt::LeftButton) {
        switchTo();
    } else if (buttons == Qt::RightButton) {
        m_menu->move(QCursor::pos() - QPoint(10, 0));
        m_menu->showAndRaise();
        m_delete->setEnabled(index >= WaybillSystemTemplateCount);
        switchTo();
    }
}

void TradeTemplateManagerWindow::onEditAction()
{
    m_menu->hide();
    m_editor->editTemplateInfo(WaybillTempData::getInstance()->getCurrentSelectedTemp());
    report(QStringLiteral("JYYDMB"),
           QStringLiteral("YDMB"),
           QStringLiteral("JY03010001"),
           kWaybillTitle);
}

void TradeTemplateManagerWindow::onDeleteAction()
{
    m_menu->hide();
    WaybillTempData *store = WaybillTempData::getInstance();
    const int current = store->getCurrentSelectedTemp();
    // Only custom templates are deleted, whatever asked for it.
    if (current >= WaybillSystemTemplateCount && m_editor->deleteTemplateInfo(current)) {
        QTreeWidgetItem *custom = m_tree->topLevelItem(1);
        delete itemOf(current);
        const int next = custom->childCount() > 0 ? WaybillSystemTemplateCount : 0;
        m_editor->setTemplateIndex(next, false);
        store->setCurrentSelectedTemp(next);
        m_tree->clearSelection();
        setLastSelectedState(true);
    }
    report(QStringLiteral("JYYDMB"),
           QStringLiteral("YDMB"),
           QStringLiteral("JY03010002"),
           kWaybillTitle);
}

void TradeTemplateManagerWindow::on_btn_newTemp_clicked()
{
    m_editor->newAddTemplate();
    report(QStringLiteral("JYYDMB"),
           QStringLiteral("YDMB"),
           QStringLiteral("JY03010003"),
           kWaybillTitle);
}

void TradeTemplateManagerWindow::onNewTempAdded(QString tempName)
{
    QTreeWidgetItem *custom = m_tree->topLevelItem(1);
    auto *item = new QTreeWidgetItem(custom, {tempName});
    item->setSelected(true);
    setLastSelectedState(false);
    const int index = WaybillSystemTemplateCount + custom->indexOfChild(item);
    m_editor->setTemplateIndex(index, true);
    WaybillTempData::getInstance()->setCurrentSelectedTemp(index);
}

void TradeTemplateManagerWindow::onTempNameChanged(QString name)
{
    if (QTreeWidgetItem *item = itemOf(WaybillTempData::getInstance()->getCurrentSelectedTemp()))
        item->setText(0, name);
}

void TradeTemplateManagerWindow::switchSide(bool waybill)
{
    m_btnWaybill->setProperty("selected", QVariant(waybill));
    m_btnDeliver->setProperty("selected", QVariant(!waybill));
    for (QPushButton *b : {m_btnWaybill, m_btnDeliver}) {
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    m_left->setCurrentIndex(waybill ? 0 : 1);
    m_right->setCurrentIndex(waybill ? 0 : 1);
}

void TradeTemplateManagerWindow::on_btn_waybill_clicked()
{
    switchSide(true);
    report(QStringLiteral("JYYDMB"),
           QStringLiteral("YDMB"),
           QStringLiteral("JY03010005"),
           kWaybillTitle);
}

void TradeTemplateManagerWindow::on_btn_deliver_clicked()
{
    switchSide(false);
    report(QStringLiteral("JYFHDMB"),
           QStringLiteral("FHDMB"),
           QStringLiteral("JY04010001"),
           kDeliverTitle);
}

void TradeTemplateManagerWindow::onOrderModularInfoSelect(int index)
{
    m_right->setCurrentIndex(index);
}

void TradeTemplateManagerWindow::onOrderListChanged(int index)
{
    if (index == 1 && m_right->currentIndex() == 0)
        emit waybillTemplateWindowShow();
}

bool TradeTemplateManagerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this || watched == m_tree || watched == m_tree->viewport()) {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_menu->hide();
        else if (watched == m_tree && event->type() == QEvent::FocusOut)
            QTimer::singleShot(150, m_menu, &QWidget::hide);
    }
    return QWidget::eventFilter(watched, event);
}
