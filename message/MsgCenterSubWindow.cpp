/*
 * Builds the subscription settings window and carries the user's changes to the server through the
 * MsgSubscription instance. Loading is a chain: the constructor requests the first-level types,
 * buildRows makes a row for each and requests its second level, buildPanel fills that row's check
 * boxes, and the notification modes are queried last. m_rows ties a row to its type id and is what
 * the later steps walk. Saving collects request keys in m_pendingChanges, onChangeAnswered strikes
 * them off, and finishSave closes the window, shows a failure or starts the loading chain again.
 */
#include "MsgCenterSubWindow.h"

#include "MessageResources.h"
#include "MsgCenterProc.h"
#include "MsgSubOptionsItem.h"
#include "MsgSubRootItem.h"
#include "MsgSubscription.h"
#include "app/CommonUtils.h"
#include "widgets/QCusToolTip.h"
#include "widgets/dialogs/TitleBarWidget.h"
#include "widgets/mac_FunctionBtn.h"

#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Ids and flags may arrive as JSON numbers or strings; both become the same text, so 12 and "12"
// compare equal as type ids. Null, a missing key or another JSON type gives an empty string.
QString text(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}
} // namespace

MsgCenterSubWindow::MsgCenterSubWindow(const QString &name, QWidget *parent)
    : BasicWindow(name, parent)
    , m_subscription(MsgSubscription::instance())
{
    MessageResources::ensureLoaded();
    setObjectName(QStringLiteral("MsgCenterSubWindow"));
    setFixedSize(641, 511);
    setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    setAttribute(Qt::WA_TranslucentBackground);
    // Appended to the sheet already set, because setStyleSheet replaces the whole text and would
    // drop the earlier rules.
    setStyleSheet(styleSheet()
                  + QStringLiteral("QScrollBar:vertical{width: 6px;background: #ffffff;}"
                                   "QScrollBar::handle:vertical{background: #cccccc;"
                                   "border-radius: 3px;}"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(8, 8, 8, 8);
    inner->setSpacing(0);
    outer->addLayout(inner);

    auto *titleWidget = new TitleBarWidget(this);
    titleWidget->setObjectName(QStringLiteral("titleWidget"));
    auto *titleRow = new QHBoxLayout(titleWidget);
    titleRow->setSpacing(10);
    titleRow->setContentsMargins(10, 1, 10, 1);
    m_titleLabel = new QLabel(QStringLiteral("消息中心-订阅设置"), titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(32);
    titleRow->addWidget(m_titleLabel);
    m_sysMin = new QPushButton(titleWidget);
    m_sysMin->setObjectName(QStringLiteral("sysMin"));
    m_sysMin->setToolTip(QStringLiteral("最小化"));
    m_sysClose = new QPushButton(titleWidget);
    m_sysClose->setObjectName(QStringLiteral("sysClose"));
    m_sysClose->setToolTip(QStringLiteral("关闭"));
    for (QPushButton *button : {m_sysMin, m_sysClose}) {
        button->setFixedSize(20, 20);
        titleRow->addWidget(button);
    }
    inner->addWidget(titleWidget);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The width is the window's 641 less the two 8-pixel side margins of the inner layout.
    scrollArea->setFixedSize(625, 409);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content widget follow its layout, so the scroll range grows and shrinks as rows
    // open and close.
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background-color: #ffffff;}"));
    m_subwidget = new QWidget;
    m_subwidget->setObjectName(QStringLiteral("subwidget"));
    m_subwidget->setStyleSheet(QStringLiteral("QWidget#subwidget{background-color: #ffffff;}"));
    m_titleLayout = new QVBoxLayout(m_subwidget);
    m_titleLayout->setObjectName(QStringLiteral("titleLayout"));
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLayout->setSpacing(0);
    // The stretch takes up the spare height and keeps the rows at the top; buildRows removes it
    // with the old rows and adds a new one.
    m_titleLayout->addStretch();
    scrollArea->setWidget(m_subwidget);
    inner->addWidget(scrollArea);

    auto *line = new QLabel(this);
    line->setObjectName(QStringLiteral("label"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #eeeeee;"));
    inner->addWidget(line);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    // A negative margin leaves the left side at the style's default.
    bottom->setContentsMargins(-1, 8, 10, 8);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *saveBtn = new QPushButton(QStringLiteral("保存"), this);
    m_saveBtn = saveBtn;
    saveBtn->setObjectName(QStringLiteral("saveBtn"));
    auto *cancelBtn = new QPushButton(QStringLiteral("取消"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton *button : {saveBtn, cancelBtn}) {
        button->setFixedSize(90, 30);
        button->setCursor(Qt::PointingHandCursor);
        bottom->addWidget(button);
    }
    inner->addLayout(bottom);

    m_titleLabel->setAlignment(Qt::AlignCenter);
    // These two stay hidden because the strip below offers closing and minimizing instead;
    // initTitleWidget still connects them.
    m_sysMin->hide();
    m_sysClose->hide();
    auto *strip = new mac_FunctionBtn(this);
    strip->setMinWidget(this);
    connect(strip, &mac_FunctionBtn::sig_close, this, &QWidget::close);
    strip->hideBtn(mac_FunctionBtn::Zoom_Btn);
    strip->setFixedSize(32, 12);
    strip->move(18, 20);

    loadStyleSheet(QStringLiteral("Common_Blue"));
    loadStyleSheet(QStringLiteral("MessageSubscription"));
    connect(saveBtn, &QPushButton::clicked, this, &MsgCenterSubWindow::onSaveBtnClicked);
    connect(cancelBtn, &QPushButton::clicked, this, &MsgCenterSubWindow::onCancelBtnClicked);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centres the window in the area left free by docks and menu bars. With an area 1440 wide
        // starting at 0, x is (1440 - 641) / 2 = 399. The fixed size set above makes width() and
        // height() valid before the window is first shown.
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    CommonUtils::usesWidgetRectLayout({m_sysMin, m_sysClose, saveBtn, cancelBtn});
    initTitleWidget(QStringLiteral("消息中心-订阅设置"));

    // The result signals are connected before the first request goes out, so an answer cannot
    // arrive without a receiver.
    connect(
        m_subscription, &MsgSubscription::msgSubResult, this, &MsgCenterSubWindow::onMsgSubResult);
    connect(m_subscription,
            &MsgSubscription::MsgRemindModeResult,
            this,
            &MsgCenterSubWindow::onMsgRemindModeResult);
    connect(m_subscription,
            &MsgSubscription::changeAnswered,
            this,
            &MsgCenterSubWindow::onChangeAnswered);
    connect(m_subscription, &MsgSubscription::readFailed, this, &MsgCenterSubWindow::onReadFailed);

    // Starts the loading chain: kind 0 asks for the first-level types, and its result reaches
    // onMsgSubResult with msg_type 0.
    m_subscription->msgTypeSubReq(0, {QStringLiteral("0")});
}

// Can be called again to change the title: the unique connections keep a button from triggering
// its slot twice per click.
void MsgCenterSubWindow::initTitleWidget(const QString &title)
{
    connect(m_sysMin, &QPushButton::clicked, this, &BasicWindow::onShowMin, Qt::UniqueConnection);
    connect(
        m_sysClose, &QPushButton::clicked, this, &BasicWindow::onShowClose, Qt::UniqueConnection);
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

// Returns the row of the first entry with this type id, or nullptr when no row has it, as when an
// answer names a type that is not listed.
QWidget *MsgCenterSubWindow::findSecondTypeIdItem(const QString &typeId) const
{
    for (const auto &row : m_rows) {
        if (row.second == typeId)
            return row.first;
    }
    return nullptr;
}

// Finds the panel by object name among the row's descendants, so the panel has to carry exactly
// this name. The result is nullptr for a null row and for a row whose second level has not been
// built; callers rely on that to skip such rows.
MsgSubOptionsItem *MsgCenterSubWindow::panelOf(QWidget *row)
{
    return row ? row->findChild<MsgSubOptionsItem *>(QStringLiteral("MsgSubOptionsItem")) : nullptr;
}

// Receives both levels of the loading chain. For msg_type 1, msg_data is the type id whose list is
// ready; the lists themselves are fetched from m_subscription by the build methods. A flag other
// than 1 leaves the window as it is.
void MsgCenterSubWindow::onMsgSubResult(int queryflag, int msg_type, QString msg_data)
{
    if (queryflag != 1) {
        qDebug() << "MsgCenterSubWindow::onMsgSubResult MsgSubscription::nodata! msg_data = "
                 << msg_data;
        return;
    }
    if (msg_type == 0)
        buildRows();
    else if (msg_type == 1)
        buildPanel(msg_data);
}

void MsgCenterSubWindow::buildRows()
{
    QJsonArray types;
    m_subscription->getMsgTypeSub(types);
    // An empty list keeps the rows already shown.
    if (types.isEmpty())
        return;
    // takeAt hands over the layout item but not its widget, so both are deleted. The stretch has
    // no widget, and deleting its null pointer does nothing. A row takes its panel with it as a
    // child, along with ticks not yet saved.
    while (QLayoutItem *item = m_titleLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The entries now point to deleted rows, so they must go before anything searches m_rows.
    m_rows.clear();
    for (const QJsonValue &value : qAsConst(types)) {
        const QJsonObject type = value.toObject();
        const QString typeId = text(type.value(QLatin1String("typeId")));
        auto *row = new MsgSubRootItem(m_subwidget);
        m_titleLayout->addWidget(row);
        m_rows.append({row, typeId});
        // Queued, so the row has finished its own event handling before onRootItemClicked runs. A
        // click may therefore be delivered after a rebuild has deleted its row, which is why that
        // method looks the pointer up in m_rows first.
        connect(row,
                &MsgSubRootItem::signalTileClicked,
                this,
                &MsgCenterSubWindow::onRootItemClicked,
                Qt::QueuedConnection);
        row->setSecId(typeId);
        row->setIconLabel(type.value(QLatin1String("iconUrl")).toString());
        row->setSubTitleLabel(type.value(QLatin1String("name")).toString());
        // The answer comes back as msg_type 1 with this type id. The row is already in m_rows by
        // then, so buildPanel can find it.
        m_subscription->msgTypeSubReq(1, {typeId});
    }
    m_titleLayout->addStretch();
}

// Fills one row with its second-level check boxes. An empty list builds no panel, and the row then
// ignores clicks and is passed over when saving.
void MsgCenterSubWindow::buildPanel(const QString &typeId)
{
    QJsonArray list;
    m_subscription->getMsgListSub(typeId, list);
    if (list.isEmpty())
        return;
    if (MsgSubRootItem *row = qobject_cast<MsgSubRootItem *>(findSecondTypeIdItem(typeId))) {
        // The old panel goes first: with two children of the same name, panelOf could return the
        // outdated one.
        delete panelOf(row);
        auto *panel = new MsgSubOptionsItem(row);
        for (const QJsonValue &value : qAsConst(list)) {
            const QJsonObject type = value.toObject();
            panel->addOneCheckBox(type.value(QLatin1String("typeName")).toString(),
                                  text(type.value(QLatin1String("isSubscribe"))),
                                  text(type.value(QLatin1String("msgTypeId"))));
        }
        panel->onOneCheckStateChage(true);
        // The panel sits just below the closed height, so it is clipped until the row grows.
        // adjustSize settles the height that onRootItemClicked adds when opening, and show is
        // needed because a child added to a visible parent stays hidden.
        panel->move(0, MsgSubRootItem::ClosedHeight);
        panel->adjustSize();
        panel->show();
    }
    // Asked again after each list, because a freshly built panel has not been given its mode yet.
    m_subscription->queryRemindMode();
}

// Applies the modes to the panels that exist at this moment. A row still without one is skipped
// and gets its mode from the query that follows its own buildPanel.
void MsgCenterSubWindow::onMsgRemindModeResult()
{
    QJsonArray modes;
    m_subscription->getRemindModeJson(modes);
    for (const QJsonValue &value : qAsConst(modes)) {
        const QJsonObject mode = value.toObject();
        const QString typeId = text(mode.value(QLatin1String("typeId")));
        const QString remind = text(mode.value(QLatin1String("remindMode")));
        for (const auto &row : qAsConst(m_rows)) {
            if (row.second != typeId)
                continue;
            if (MsgSubOptionsItem *panel = panelOf(row.first))
                panel->setModeRadioButton(remind);
        }
    }
}

// Toggles a row and closes the others when it opens. The argument is compared with m_rows by
// address and not dereferenced, since it may belong to a row already deleted; an unknown row or
// one without a panel ends here.
void MsgCenterSubWindow::onRootItemClicked(QWidget *row)
{
    MsgSubRootItem *item = nullptr;
    for (const auto &known : qAsConst(m_rows)) {
        if (known.first == row)
            item = known.first;
    }
    MsgSubOptionsItem *panel = panelOf(item);
    if (!panel)
        return;
    item->setArrowStatus();
    auto *animation = new QPropertyAnimation(item, "fixSizeHeight");
    animation->setDuration(500);
    animation->setEasingCurve(QEasingCurve::InQuad);
    animation->setStartValue(item->height());
    // Anything taller than the closed height counts as open, including a row still animating.
    // Opening a row with a panel 120 high ends at ClosedHeight + 120; the next click brings it
    // back to ClosedHeight.
    const bool open = item->height() > MsgSubRootItem::ClosedHeight;
    animation->setEndValue(open ? MsgSubRootItem::ClosedHeight
                                : MsgSubRootItem::ClosedHeight + panel->height());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // Ends the recursion below: that call is made for open rows, so it closes them and returns
    // here without walking the list again.
    if (open)
        return;
    for (const auto &other : qAsConst(m_rows)) {
        if (other.first != item && other.first->height() > MsgSubRootItem::ClosedHeight)
            onRootItemClicked(other.first);
    }
}

// Sends the changed check boxes row by row, then the changed notification modes in one request.
// Each call returns a key that identifies its later answer; an empty key means there is no answer
// to wait for and counts as a failure at once.
void MsgCenterSubWindow::onSaveBtnClicked()
{
    // One save at a time: it waits for the answers to its changes, however long the request
    // layer lets them take.
    if (m_saving)
        return;
    // From here on, a failed read no longer belongs to an earlier save and must not grey out the
    // panels.
    m_readingBack = false;
    m_pendingChanges.clear();
    m_saveFailed = false;
    m_saveUnknown = false;
    bool changed = false;
    for (const auto &row : qAsConst(m_rows)) {
        MsgSubOptionsItem *panel = panelOf(row.first);
        if (!panel)
            continue;
        const QPair<QStringList, QStringList> changes = panel->getAllCheckBoxStatus();
        if (changes.first.isEmpty())
            continue;
        const QString key = m_subscription->changeMsgTypes(changes.first, changes.second);
        if (key.isEmpty())
            m_saveFailed = true;
        else
            m_pendingChanges.insert(key);
        changed = true;
    }
    if (changed)
        MsgCenterProc::getInstance()->queryMsgNum();
    QJsonArray modes;
    for (const auto &row : qAsConst(m_rows)) {
        MsgSubOptionsItem *panel = panelOf(row.first);
        if (!panel || !panel->isRemindModeChange())
            continue;
        QString status;
        panel->getRemindModeStatus(status);
        const QJsonObject mode {{QStringLiteral("typeId"), row.second},
                                {QStringLiteral("remindMode"), status}};
        qDebug() << "SaveRemindModeChange obj=" << mode;
        modes.append(mode);
    }
    // Called even when modes is empty, so the outcome of a save always includes this key.
    const QString remindKey = m_subscription->setRemindMode(modes);
    if (remindKey.isEmpty())
        m_saveFailed = true;
    else
        m_pendingChanges.insert(remindKey);
    // No key at all means no answer will come to end the save, so it is finished here;
    // m_saveFailed is set by now and the window stays open.
    if (m_pendingChanges.isEmpty()) {
        finishSave();
        return;
    }
    m_saving = true;
    m_saveBtn->setEnabled(false);
    m_saveBtn->setText(QStringLiteral("保存中…"));
}

// Strikes one answered request off the save. Answers with a key that is not pending are ignored,
// as are those outside a save. An unknown result outranks ok: with three keys, two taken and one
// unknown, the third answer leads finishSave to read the settings again.
void MsgCenterSubWindow::onChangeAnswered(const QString &request, bool ok, bool unknown)
{
    if (!m_saving || !m_pendingChanges.remove(request))
        return;
    if (unknown)
        m_saveUnknown = true;
    else if (!ok)
        m_saveFailed = true;
    if (m_pendingChanges.isEmpty())
        finishSave();
}

// Ends the save and unlocks the button first, so the user can try again if the window stays open.
// When some changes failed and others are unknown, the unknown message is shown and the settings
// are read again.
void MsgCenterSubWindow::finishSave()
{
    m_saving = false;
    m_pendingChanges.clear();
    m_saveBtn->setEnabled(true);
    m_saveBtn->setText(QStringLiteral("保存"));
    if (!m_saveFailed && !m_saveUnknown) {
        close();
        return;
    }
    QString text = QStringLiteral("保存失败，请重试");
    if (m_saveUnknown) {
        // The server may have applied what got no answer: what it holds is read again, and
        // the window shows that rather than the choices sent.
        text = QStringLiteral("保存结果未知，正在重新读取订阅设置");
        // Set before the request, so that onReadFailed recognises a failure however early it is
        // reported.
        m_readingBack = true;
        m_subscription->msgTypeSubReq(0, {QStringLiteral("0")});
    }
    // The tip is placed left of the centre: in the 641 by 511 window that is local point (260,
    // 255), turned into screen coordinates, for two seconds.
    QCusToolTip::getInstance()->setShowText(
        mapToGlobal(QPoint(width() / 2 - 60, height() / 2)), text, 2000, QCusToolTip::ERROR_TYPE);
}

// Acts only on the read that follows a save of unknown result; a failure while the window first
// loads passes without effect here.
void MsgCenterSubWindow::onReadFailed()
{
    if (!m_readingBack)
        return;
    m_readingBack = false;
    // The ticks show what was sent, not what the server holds: they are greyed out, and no
    // save goes from them; opening the window again reads the settings anew.
    for (const auto &row : qAsConst(m_rows)) {
        if (MsgSubOptionsItem *panel = panelOf(row.first))
            panel->setEnabled(false);
    }
    m_saveBtn->setEnabled(false);
    QCusToolTip::getInstance()->setShowText(
        mapToGlobal(QPoint(width() / 2 - 120, height() / 2)),
        QStringLiteral("无法读取订阅设置，保存结果未知，请稍后重新打开订阅设置"),
        4000,
        QCusToolTip::ERROR_TYPE);
}

// Closes without sending the current ticks. Changes a running save has already sent are not taken
// back.
void MsgCenterSubWindow::onCancelBtnClicked()
{
    close();
}
