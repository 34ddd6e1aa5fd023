#include "ModuleManagerWindow.h"

#include "CommonQueryData.h"
#include "CompactLayout.h"
#include "HomeResources.h"
#include "ModuleAddItem.h"
#include "ModuleAddedItem.h"
#include "app/CommonUtils.h"
#include "ui_ModuleManagerWindow.h"
#include "widgets/QCusToolTip.h"
#include "widgets/dialogs/CommonMaskWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

ModuleManagerWindow::ModuleManagerWindow(QWidget *parent,
                                         const std::function<bool(const QString &)> &offers)
    : BasicTipsWidget(QStringLiteral("MODULEMANAGERWINDOW"), parent)
    , ui(new Ui::ModuleManagerWindow)
{
    HomeResources::ensureLoaded();
    setSupportMoveWindow(false);
    setMinBtnVisible(false);
    setFixedSize(712, 668);
    setTitleName(QStringLiteral("模块管理"));
    getSaveBtnPointer()->setText(QStringLiteral("保存"));
    getCancelBtnPointer()->setText(QStringLiteral("取消"));
    getBodyWidgetLayout()->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    ui->setupUi(m_body);
    addBodyWidget(m_body);
    CommonUtils::usesWidgetRectLayout({ui->defaultBtn, ui->notaddBtn});
    alignHeader();

    QList<ModuleManagerInfo_t> modules;
    CommonQueryData::getInstance()->getAllModuleManagerData(modules);
    std::sort(modules.begin(),
              modules.end(),
              [](const ModuleManagerInfo_t &a, const ModuleManagerInfo_t &b) {
                  return a.show_id < b.show_id;
              });
    const auto available = [](const ModuleManagerInfo_t &m) {
        return m.module_state == QLatin1String("1");
    };
    // A card the page can never show is not offered. One already added stays added: the save
    // sends it on as it was.
    const auto offered = [&offers](const ModuleManagerInfo_t &m) {
        return !offers || offers(m.module_id);
    };
    for (const ModuleManagerInfo_t &module : qAsConst(modules)) {
        if (!offered(module))
            continue;
        auto *row = new ModuleAddItem(ui->withoutWidget);
        row->setItemInfo(module);
        ui->withnoLayout->addWidget(row);
        row->setVisible(module.added_flag == QLatin1String("1") && available(module));
        m_rows.insert(module.module_id, row);
        const QString id = module.module_id;
        connect(row, &ModuleAddItem::signalAddBtnClicked, this, [this, id] {
            if (ModuleAddedItem *tile = m_tiles.value(id))
                tile->show();
            fitTileWidths();
        });
    }
    ui->withnoLayout->addStretch();

    m_tileLayout = new CompactLayout(ui->addWidget, 15, 10, 10);
    for (const ModuleManagerInfo_t &module : qAsConst(modules)) {
        if (!offered(module)) {
            if (module.added_flag == QLatin1String("0") && available(module)) {
                m_unlistedAddedIds << module.module_id;
                m_initialIds << module.id;
            }
            continue;
        }
        auto *tile = new ModuleAddedItem(ui->addWidget);
        tile->setItemInfo(module);
        tile->setFixedSize(ModuleAddedItem::tileSize(module.width, module.heigh));
        m_tileLayout->addWidget(tile);
        const bool added = module.added_flag == QLatin1String("0") && available(module);
        tile->setVisible(added);
        if (added) {
            m_initialModuleIds << module.module_id;
            m_initialIds << module.id;
        }
        m_tiles.insert(module.module_id, tile);
        const QString id = module.module_id;
        connect(tile, &ModuleAddedItem::signalCloseBtnClicked, this, [this, id] {
            if (ModuleAddItem *row = m_rows.value(id))
                row->show();
            fitTileWidths();
        });
    }
    fitTileWidths();

    m_closeTimer.setSingleShot(true);
    connect(&m_closeTimer, &QTimer::timeout, this, &ModuleManagerWindow::onCloseTimeOut);
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerDataUpdate,
            this,
            &ModuleManagerWindow::onModuleManagerDataUpdate);
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerSaveDataFailed,
            this,
            &ModuleManagerWindow::onModuleManagerDataFailed);
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerSaveUnanswered,
            this,
            &ModuleManagerWindow::onSaveUnanswered);
    // Saved, but the new layout did not come: the server holds the choice, the page shows it
    // at its next load.
    connect(CommonQueryData::getInstance(),
            &CommonQueryData::signalModuleManagerDataFailed,
            this,
            [this] {
                if (m_saving && !m_closing)
                    done(1);
            });
    connect(ui->defaultBtn, &QPushButton::clicked, this, &ModuleManagerWindow::restoreDefault);
}

ModuleManagerWindow::~ModuleManagerWindow()
{
    delete ui;
}

void ModuleManagerWindow::alignHeader()
{
    // Each caption stands over its own column: "恢复默认" with the added modules' caption,
    // "未添加的模块" over the modules still to add, whatever width the fonts give the texts.
    while (QLayoutItem *item = ui->headerLayout->takeAt(0))
        delete item;
    m_addedHeader = new QWidget(ui->widget);
    m_addedHeader->setObjectName(QStringLiteral("addedHeader"));
    auto *added = new QHBoxLayout(m_addedHeader);
    added->setContentsMargins(0, 0, 0, 0);
    added->setSpacing(12);
    added->addWidget(ui->label);
    added->addSpacing(12);
    added->addWidget(ui->defaultBtn);
    added->addStretch();
    ui->headerLayout->setSpacing(ui->columnsLayout->spacing());
    ui->headerLayout->addWidget(m_addedHeader);
    ui->headerLayout->addWidget(ui->notaddBtn);
    ui->headerLayout->addStretch();
    m_addedHeader->setFixedWidth(ui->scrollArea->width());
    ui->scrollArea->installEventFilter(this);
}

bool ModuleManagerWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scrollArea && event->type() == QEvent::Resize)
        m_addedHeader->setFixedWidth(ui->scrollArea->width());
    return BasicTipsWidget::eventFilter(watched, event);
}

QWidget *ModuleManagerWindow::tileArea() const
{
    return ui->addWidget;
}

void ModuleManagerWindow::showCenter()
{
    QWidget *parent = parentWidget();
    if (parent) {
        setFixedHeight(qMin(668, parent->height() - 20));
        move(qRound(parent->width() / 2.0 - width() / 2.0),
             qRound(parent->height() / 2.0 - height() / 2.0));
    }
    show();
    raise();
}

void ModuleManagerWindow::setMaskWidgetVisible(bool visible)
{
    if (!m_mask) {
        m_mask = new CommonMaskWidget(this);
        m_mask->setStyleSheet(
            QStringLiteral("QWidget{background:rgba(0, 0, 0, 125);border-radius:3px;}"));
        m_mask->setGeometry(rect().adjusted(8, 8, -8, -8));
    }
    m_mask->setVisible(visible);
    if (visible)
        m_mask->raise();
}

bool ModuleManagerWindow::maskWidgetVisible() const
{
    return m_mask && !m_mask->isHidden();
}

void ModuleManagerWindow::resizeEvent(QResizeEvent *event)
{
    // The dialog keeps its place over the home page: the tip dialog's own handling would move
    // it to the middle of the screen. Only the cover over it follows.
    if (m_mask)
        m_mask->setGeometry(rect().adjusted(8, 8, -8, -8));
    BasicWindow::resizeEvent(event);
}

void ModuleManagerWindow::restoreDefault()
{
    for (auto it = m_tiles.constBegin(); it != m_tiles.constEnd(); ++it) {
        const ModuleManagerInfo_t info = it.value()->getItemInfo();
        ModuleAddItem *row = m_rows.value(it.key());
        const bool available = info.module_state == QLatin1String("1");
        const bool byDefault = info.default_module == QLatin1String("1");
        it.value()->setVisible(available && byDefault);
        if (row)
            row->setVisible(available && !byDefault);
    }
    fitTileWidths();
}

void ModuleManagerWindow::fitTileWidths()
{
    // Half-width modules share a line two by two; one without a partner takes the whole line
    // like the others, rather than standing half as wide beside nothing.
    QList<ModuleAddedItem *> shown;
    for (int i = 0; i < m_tileLayout->count(); ++i) {
        auto *tile = qobject_cast<ModuleAddedItem *>(m_tileLayout->itemAt(i)->widget());
        if (tile && !tile->isHidden())
            shown << tile;
    }
    const auto isHalf = [](const ModuleAddedItem *tile) {
        const double width = tile->getItemInfo().width;
        return width > 0 && width < 1;
    };
    for (int i = 0; i < shown.size(); ++i) {
        const ModuleManagerInfo_t info = shown.at(i)->getItemInfo();
        const bool paired = isHalf(shown.at(i)) && i + 1 < shown.size() && isHalf(shown.at(i + 1));
        if (paired) {
            shown.at(i)->setFixedSize(ModuleAddedItem::tileSize(info.width, info.heigh));
            const ModuleManagerInfo_t next = shown.at(i + 1)->getItemInfo();
            shown.at(i + 1)->setFixedSize(ModuleAddedItem::tileSize(next.width, next.heigh));
            ++i;
            continue;
        }
        shown.at(i)->setFixedSize(ModuleAddedItem::tileSize(qMax(1.0, info.width), info.heigh));
    }
}

void ModuleManagerWindow::onSaveWindow()
{
    bool changed = false;
    QStringList shownIds;
    for (auto it = m_tiles.constBegin(); it != m_tiles.constEnd(); ++it) {
        const bool shown = !it.value()->isHidden();
        const bool initial = m_initialModuleIds.contains(it.key());
        if (shown != initial)
            changed = true;
        if (shown)
            shownIds << it.key();
    }
    if (!changed) {
        done(1);
        return;
    }
    shownIds << m_unlistedAddedIds;
    std::sort(shownIds.begin(), shownIds.end());
    if (m_saving)
        return;
    QMap<QString, QStringList> params;
    params.insert(QStringLiteral("module_id"), shownIds);
    params.insert(QStringLiteral("id"), m_initialIds);
    // The dialog waits for the answer, or the request layer's time limit, with the choice on
    // screen: closed before, a save that failed would lose it.
    m_saving = true;
    QPushButton *save = getSaveBtnPointer();
    m_saveText = save->text();
    setSavingLook(true);
    CommonQueryData::getInstance()->setModuleManagerData(params);
}

void ModuleManagerWindow::setSavingLook(bool saving)
{
    // While the save is out the choice holds still: a module added now would not be in what
    // the server applies, and the dialog would close over it.
    m_body->setEnabled(!saving);
    QPushButton *save = getSaveBtnPointer();
    save->setEnabled(!saving);
    save->setText(saving ? QStringLiteral("保存中…") : m_saveText);
}

void ModuleManagerWindow::showTip(const QString &text, QCusToolTip::TipType_e type)
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    tip->setIconLabel(type);
    tip->setText(text);
    const QPoint top = mapToGlobal(QPoint((width() - tip->getLabeltextWidth()) / 2, 0));
    tip->setShowText(top, 3000);
}

void ModuleManagerWindow::onSaveUnanswered(const QString &reason)
{
    if (!m_saving || m_closing)
        return;
    m_saving = false;
    setSavingLook(false);
    showTip(reason, QCusToolTip::ERROR_TYPE);
}

void ModuleManagerWindow::onCancelWindow()
{
    // The save already went: closing now would say nothing of what the server does with it.
    if (m_saving) {
        showTip(QStringLiteral("保存已发送，请等待保存结果"), QCusToolTip::WARING_TYPE);
        return;
    }
    done(0);
}

void ModuleManagerWindow::reject()
{
    onCancelWindow();
}

void ModuleManagerWindow::onCloseTimeOut()
{
    if (!m_closing)
        done(1);
}

void ModuleManagerWindow::onModuleManagerDataUpdate()
{
    if (!m_closing)
        done(1);
}

void ModuleManagerWindow::onModuleManagerDataFailed(QString error)
{
    // Refused: nothing was saved, so the dialog stays with the merchant's choice and says why.
    onSaveUnanswered(error.isEmpty() ? QStringLiteral("保存失败") : error);
}
