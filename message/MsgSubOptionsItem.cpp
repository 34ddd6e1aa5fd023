/*
 * Builds the options panel of a category and works out what the user changed by comparing the
 * controls with the values received from the caller. addOneCheckBox and setModeRadioButton store
 * the received code or mode and set the control from it. Clicks then move only the controls, so
 * getAllCheckBoxStatus and isRemindModeChange can tell the difference later. Nothing is sent from
 * here; the caller collects the changes.
 */
#include "MsgSubOptionsItem.h"

#include "app/CommonUtils.h"
#include "widgets/controls/MsgCenterAnimationBtn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kMc = QStringLiteral(":/Resource/MessageCenter/");

// Two received modes, "1" and "2", count as on, because the switch has only two positions.
bool isOn(const QString &mode)
{
    return mode == QLatin1String("1") || mode == QLatin1String("2");
}

// An empty or unexpected mode is not known; isRemindModeChange then reports no change wherever the
// switch stands.
bool isKnown(const QString &mode)
{
    return isOn(mode) || mode == QLatin1String("0");
}
} // namespace

MsgSubOptionsItem::MsgSubOptionsItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsgSubOptionsItem"));
    setFixedWidth(625);
    resize(625, 97);
    setStyleSheet(QStringLiteral("background-color: transparent;"));
    setAttribute(Qt::WA_TranslucentBackground);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 0);
    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedWidth(585);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: #F8F8F8;}"));
    outer->addWidget(widget);
    auto *rows = new QVBoxLayout(widget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(6);
    top->setContentsMargins(0, 0, 15, 0);
    m_checkAll = new QCheckBox(QStringLiteral("全选"), widget);
    m_checkAll->setObjectName(QStringLiteral("checkAllBox"));
    m_checkAll->setFixedHeight(48);
    m_checkAll->setStyleSheet(
        QStringLiteral(
            "QCheckBox{font-size: 12px;color: #666666;margin: 15px;}"
            "QCheckBox::indicator{width: 14px;height: 14px;}"
            "QCheckBox::indicator:unchecked{border-image: url(%1unchecked.png);}"
            "QCheckBox::indicator:checked{border-image: url(%1checked.png);}"
            "QCheckBox::indicator:unchecked:hover{border-image: url(%1unchecked-hover.png);}")
            .arg(kMc));
    top->addWidget(m_checkAll);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *label_2 = new QLabel(QStringLiteral("提醒方式:"), widget);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setStyleSheet(QStringLiteral("font-size: 12px;color: #666666;"));
    top->addWidget(label_2);
    // The three remind choices of the form are replaced by one on/off switch.
    const QStringList choices {
        QStringLiteral("消息弹窗"), QStringLiteral("右下角浮出"), QStringLiteral("接收不提醒")};
    const QStringList names {QStringLiteral("radioButton"),
                             QStringLiteral("radioButton_2"),
                             QStringLiteral("radioButton_3")};
    // The buttons belong to widget but are in no layout and have no connections. The mode is shown
    // and read through m_switch alone.
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new QRadioButton(choices.at(i), widget);
        radio->setObjectName(names.at(i));
        radio->hide();
    }
    m_switch = new MsgCenterAnimationBtn(widget);
    top->addWidget(m_switch);
    label_2->setText(QStringLiteral("通知"));
    rows->addLayout(top);

    auto *line = new QLabel(widget);
    line->setObjectName(QStringLiteral("label"));
    line->setFixedSize(585, 1);
    line->setStyleSheet(QStringLiteral("background-color: #eeeeee;"));
    rows->addWidget(line);

    auto *flowWidget = new QWidget(widget);
    flowWidget->setObjectName(QStringLiteral("flowWidget"));
    flowWidget->setFixedWidth(585);
    flowWidget->setStyleSheet(
        QStringLiteral(
            "QCheckBox{font-size: 12px;color: #666666;spacing: 5px;}"
            "QCheckBox::indicator{width: 14px;height: 14px;}"
            "QCheckBox::indicator:unchecked{border-image: url(%1unchecked.png);}"
            "QCheckBox::indicator:checked{border-image: url(%1checked.png);}"
            "QCheckBox::indicator:unchecked:disabled{border-image: url(%1disunchecked.png);}"
            "QCheckBox::indicator:checked:disabled{border-image: url(%1dischecked.png);}"
            "QCheckBox::indicator:unchecked:hover{border-image: url(%1unchecked-hover.png);}")
            .arg(kMc));
    m_grid = new QGridLayout(flowWidget);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(16);
    m_grid->setContentsMargins(15, 15, 15, 15);
    rows->addWidget(flowWidget);

    CommonUtils::usesWidgetRectLayout({line, m_checkAll, m_switch});
    // clicked comes from the user's click and not from setChecked. The check-all slot and the
    // single-box slot can therefore set each other's boxes without calling each other in a loop;
    // toggled would break that.
    connect(m_checkAll, &QCheckBox::clicked, this, &MsgSubOptionsItem::onCheckAllStateChage);
}

// The code fixes both the first state of the box and whether the user may change it: "0" is
// checked and locked, "1" checked and free, "2" unchecked and locked, "3" unchecked and free. The
// code is kept in the entry as the starting point for getAllCheckBoxStatus.
void MsgSubOptionsItem::addOneCheckBox(const QString &name,
                                       const QString &code,
                                       const QString &msgTypeId)
{
    // The grid's parent widget carries the style sheet with the check box pictures, so the box has
    // to be its child to be drawn with them.
    auto *box = new QCheckBox(name, m_grid->parentWidget());
    // Counted before the new box is added, so it is the box's zero-based position in rows of four.
    // The sixth box has n = 5 and goes to row 1, column 1.
    const int n = m_grid->count();
    m_entries.append(Entry {msgTypeId, code, box});
    box->setChecked(code == QLatin1String("0") || code == QLatin1String("1"));
    box->setEnabled(code != QLatin1String("0") && code != QLatin1String("2"));
    connect(box, &QCheckBox::clicked, this, &MsgSubOptionsItem::onOneCheckStateChage);
    m_grid->addWidget(box, n / 4, n % 4, Qt::AlignLeft | Qt::AlignVCenter);
}

void MsgSubOptionsItem::onOneCheckStateChage(bool state)
{
    // One cleared box is enough to clear check-all, without looking at the others. Only a newly
    // checked box needs the full pass below.
    if (!state) {
        m_checkAll->setChecked(false);
        return;
    }
    bool all = true;
    for (const Entry &entry : qAsConst(m_entries))
        all = all && entry.box->isChecked();
    m_checkAll->setChecked(all);
}

void MsgSubOptionsItem::onCheckAllStateChage(bool state)
{
    for (const Entry &entry : qAsConst(m_entries)) {
        // Only the codes the user may change follow check-all. The locked boxes, "0" and "2", keep
        // the state the caller gave them.
        if (entry.code == QLatin1String("1") || entry.code == QLatin1String("3"))
            entry.box->setChecked(state);
    }
}

// Lists only boxes that differ from their received code. With types A "1", B "3" and C "0",
// clearing A and checking B gives the ids A, B and the flags "0", "1"; C is locked and cannot
// appear. A box clicked twice is back at its start and is left out. The stored codes are not
// updated here, so a second call gives the same list again.
QPair<QStringList, QStringList> MsgSubOptionsItem::getAllCheckBoxStatus() const
{
    QPair<QStringList, QStringList> changes;
    for (const Entry &entry : m_entries) {
        if (entry.code == QLatin1String("1") && !entry.box->isChecked()) {
            changes.first << entry.msgTypeId;
            changes.second << QStringLiteral("0");
        } else if (entry.code == QLatin1String("3") && entry.box->isChecked()) {
            changes.first << entry.msgTypeId;
            changes.second << QStringLiteral("1");
        }
    }
    return changes;
}

// The mode is stored even when it is not known, but the switch then stays where it was.
void MsgSubOptionsItem::setModeRadioButton(const QString &mode)
{
    m_remindMode = mode;
    if (isOn(mode))
        m_switch->setBtnStatus(1);
    else if (mode == QLatin1String("0"))
        m_switch->setBtnStatus(0);
}

void MsgSubOptionsItem::getRemindModeStatus(QString &status) const
{
    // The result is just on or off: a received "2" with the switch left on is given back as "1".
    // Ask isRemindModeChange first to learn whether there is anything to send.
    status = m_switch->getBtnStatus() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

bool MsgSubOptionsItem::isRemindModeChange() const
{
    // Only a mode that was received and known can be changed: the switch then differs from it.
    if (!isKnown(m_remindMode))
        return false;
    // Compares on with on, not the mode texts, so a received "2" with the switch on is no change,
    // while "2" with the switch off is one.
    return isOn(m_remindMode) != (m_switch->getBtnStatus() == 1);
}
