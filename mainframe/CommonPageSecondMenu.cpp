/*
 * Keeps a pool of fixed-size buttons on a panel and slides the panel between a hidden and a shown
 * place by animating its own pos property. setMenuContent fills the pool, resizeHeight derives the
 * height from the width and the entry count, and setWindowVisible starts the slide. The hidden
 * place depends on the height, so a height change while the panel is hidden and at rest must be
 * followed by a move. A click passes the entry's id to CommonMenuData, slides the panel away and
 * then emits the index.
 */
#include "CommonPageSecondMenu.h"

#include "services/CommonMenuData.h"
#include "widgets/controls/FlowLayout.h"

#include <QButtonGroup>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
const int kButtonWidth = 140;
const int kButtonHeight = 30;
} // namespace

CommonPageSecondMenu::CommonPageSecondMenu(QWidget *parent)
    : TopMarginWidget(parent)
{
    // A border of their own keeps the buttons off the native bevel.
    setStyleSheet(
        QStringLiteral("QPushButton{font-family:\"Microsoft YaHei\";font-size:12px;color:#333333;"
                       "background:#F8F8F8;border:none;border-radius:4px;outline:none;}"
                       "QPushButton:hover,QPushButton:pressed{background:#E5EFFF;color:#0066FF;}"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedHeight(36);
    move(hiddenPos());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_flow = new FlowLayout(this, 15, 8, 8);
    m_flow->setContentsMargins(15, 15, 15, 25);
    setTopMargin(0);
    setBottomMargin(10);
    setBottomShadowVisible(true);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &CommonPageSecondMenu::onButtonClicked);
    m_animation = new QPropertyAnimation(this, "pos", this);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setDuration(500);
}

// Includes the hidden spares left from a longer menu, so the list can be longer than the current
// entry count.
QList<QPushButton *> CommonPageSecondMenu::buttons() const
{
    QList<QPushButton *> list;
    for (QAbstractButton *button : m_group->buttons())
        list.append(static_cast<QPushButton *>(button));
    return list;
}

void CommonPageSecondMenu::setMenuContent(const QStringList &names, const QStringList &ids)
{
    m_names = names;
    m_ids = ids;
    m_count = names.size();
    // Earlier buttons are reused in order: with 5 buttons and 3 names, three are relabelled and
    // two hidden; with 7 names, two more are created under ids 5 and 6.
    const QList<QAbstractButton *> existing = m_group->buttons();
    for (int i = 0; i < existing.size(); ++i) {
        QAbstractButton *button = existing.at(i);
        if (i < names.size()) {
            button->setText(names.at(i));
            button->show();
        } else {
            button->hide();
        }
    }
    for (int i = existing.size(); i < names.size(); ++i) {
        auto *button = new QPushButton(names.at(i), this);
        button->setFixedSize(kButtonWidth, kButtonHeight);
        m_group->addButton(button, i);
        m_flow->addWidget(button);
        button->show();
    }
    resizeHeight();
}

void CommonPageSecondMenu::resizeHeight()
{
    if (m_count <= 0)
        return;
    const int perRow = (width() - 24) / 148;
    // A width below 172 gives zero per row, which would divide by zero below.
    if (perRow < 1)
        return;
    // Rounds up: 13 entries at 6 per row make 18 / 6 = 3 rows and a height of 3 * 38 + 32 = 146.
    const int rows = (m_count + perRow - 1) / perRow;
    setFixedHeight(rows * 38 + 32);
    if (!m_shown && m_animation->state() != QAbstractAnimation::Running)
        move(hiddenPos());
}

void CommonPageSecondMenu::setWindowVisible(bool visible)
{
    m_shown = visible;
    m_animation->stop();
    // Starting from the present position lets a slide be reversed halfway without a jump.
    m_animation->setStartValue(pos());
    m_animation->setEndValue(visible ? shownPos() : hiddenPos());
    m_animation->start();
}

void CommonPageSecondMenu::resizeEvent(QResizeEvent *event)
{
    TopMarginWidget::resizeEvent(event);
    // The row count follows the width; the height in turn moves the hidden position.
    const int before = height();
    // This can cause a nested resize event, which settles because the same width gives the same
    // height.
    resizeHeight();
    if (height() == before && !m_shown && m_animation->state() != QAbstractAnimation::Running)
        move(hiddenPos());
}

void CommonPageSecondMenu::onButtonClicked(int id)
{
    // A button without a matching id opens nothing but still closes the panel and emits the
    // signal.
    if (id >= 0 && id < m_ids.size())
        CommonMenuData::getInstance()->showurl(m_ids.at(id));
    setWindowVisible(false);
    emit signalChildBtnClicked(id);
}
