/*
 * Fills a panel with one button for each child of a first-level menu and slides it down into its
 * parent and back up. onSecondMenuShow works out the left edge, rebuilds the buttons and starts
 * the slide, in that order, because the slide needs the new height. Leaving the panel, clicking a
 * button or calling onSecondMenuHide slides it back. The pointer flags m_mouseIn and m_inFirstRow
 * then decide whether signalMaskWidgetHide follows.
 */
#include "HomePageSecondMenu.h"

#include "app/CommonData.h"
#include "homepageMenuData.h"
#include "services/CommonMenuData.h"
#include "services/PluginOpener.h"
#include "services/WorkbenchResources.h"
#include "widgets/controls/FlowLayout.h"

#include <QButtonGroup>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>

namespace {

// The match is exact and case-sensitive, so an empty or unknown type counts as not custom and gets
// the common menu data.
bool isCustomType(const QString &type)
{
    return type == QLatin1String("C") || type == QLatin1String("Z") || type == QLatin1String("P")
        || type == QLatin1String("LP");
}

} // namespace

HomePageSecondMenu::HomePageSecondMenu(QWidget *parent)
    : QWidget(parent)
{
    // Runs before setUi, which reads its style sheet from a ":/" resource path.
    WorkbenchResources::ensureLoaded();
    setUi();
}

void HomePageSecondMenu::setUi()
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("btnWidget"));
    setFixedWidth(1020);
    // The panel filters its own events, so its Enter and Leave arrive in eventFilter with watched
    // equal to this.
    installEventFilter(this);
    m_layout = new FlowLayout(this, 20, 10, 10);
    m_layout->setContentsMargins(20, 20, 10, 10);
    m_group = new QButtonGroup(this);
    m_animation = new QPropertyAnimation(this, "pos", this);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    m_animation->setDuration(300);
    move(130, 70 - height());
    connect(m_group, &QButtonGroup::idClicked, this, &HomePageSecondMenu::onButtonClicked);
    loadStyleSheet(QStringLiteral("HomePageSecondMenu"));
}

void HomePageSecondMenu::loadStyleSheet(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without its sheet a window shows unstyled, often white on white.
        qWarning().noquote() << "HomePageSecondMenu::loadStyleSheet: no style sheet" << name;
        return;
    }
    // Only the bytes before the first NUL are used. The text is appended to the current sheet, so
    // a second call adds rules instead of replacing them.
    QByteArray bytes = file.readAll();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    setStyleSheet(styleSheet() + QString::fromLatin1(bytes));
}

void HomePageSecondMenu::onSecondMenuShow(int firstMenuIndex, int pos)
{
    // 510 is half the fixed width of 1020, which centres the panel on pos. On a page 1920 wide,
    // pos 900 gives 390, pos 500 gives -10 and is raised to 130, and pos 1700 gives 1190 and is
    // cut to 770, leaving 130 free on the right.
    const int x = pos - 510;
    const int pageWidth = parentWidget() ? parentWidget()->width() : width();
    if (x < 130)
        m_left = 130;
    else
        m_left = qMin(x, pageWidth - 1150);
    // A page narrower than the panel needs would push it off the left edge.
    m_left = qMax(0, m_left);
    // Must come before the slide: it sets the height from which setWindowVisible takes the hidden
    // position.
    setMenuContent(firstMenuIndex);
    setWindowVisible(true);
}

void HomePageSecondMenu::setMenuContent(int firstMenuIndex)
{
    const bool custom = isCustomType(CommonData::getInstance()->getUserInfo().supplierType);
    MenuInfo_t tree;
    QList<bool> flags;
    if (custom) {
        homepageMenuData::getInstance()->getMenuData(tree);
        flags = homepageMenuData::getInstance()->getNewSignList(firstMenuIndex);
        // Badges are children of the panel but not layout items, so emptying the layout below
        // would leave them behind.
        qDeleteAll(m_badges);
        m_badges.clear();
    } else {
        CommonMenuData::getInstance()->getCommonShortData(tree);
    }
    // The lists run in step, and the position in them becomes the button id. An index without an
    // entry gives empty lists and a panel without buttons.
    m_names = tree.childNames.value(firstMenuIndex);
    m_urls = tree.childUrls.value(firstMenuIndex);
    m_ids = tree.childIds.value(firstMenuIndex);

    for (QAbstractButton *button : m_group->buttons())
        m_group->removeButton(button);
    // takeAt hands the item over to the caller, and deleting an item does not delete its widget,
    // so both are freed here.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->setParent(nullptr);
            delete widget;
        }
        delete item;
    }
    for (int i = 0; i < m_names.size(); ++i) {
        auto *button = new QPushButton(m_names.at(i), this);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setFixedSize(155, 45);
        m_group->addButton(button, i);
        m_layout->addWidget(button);
        // A child created while its parent is already visible stays hidden until it is shown.
        button->show();
        if (custom && flags.value(i)) {
            auto *badge = new QLabel(this);
            badge->setObjectName(QStringLiteral("new_badge"));
            badge->show();
            m_badges.append(badge);
            const QPointer<QLabel> badgeGuard(badge);
            const QPointer<QPushButton> buttonGuard(button);
            // The button's position is known only once the layout has run, so the badge is placed
            // a little later. The guards cover a rebuild within those 30 ms. At x + 132 a badge 28
            // wide ends 5 pixels past the right edge of the 155 wide button.
            QTimer::singleShot(30, this, [badgeGuard, buttonGuard] {
                if (!badgeGuard || !buttonGuard)
                    return;
                badgeGuard->setFixedSize(28, 15);
                badgeGuard->move(buttonGuard->x() + 132, buttonGuard->y() - 5);
                badgeGuard->setPixmap(
                    QPixmap(QStringLiteral(":/Resource/homepage/new.png"))
                        .scaled(28, 15, Qt::KeepAspectRatio, Qt::SmoothTransformation));
                badgeGuard->raise();
            });
        }
    }
    // Rounds up to whole rows of six: 13 names give 18 / 6 = 3 rows and a height of 3 * 55 + 30 =
    // 195. No names give 30, just the top and bottom margins.
    const int rows = (m_names.size() + 5) / 6;
    setFixedHeight(rows * 55 + 30);
}

// Both slides run between y = 70 - h, where the panel's bottom edge lies at 70, and y = 70. A
// running slide is stopped first, and the new one starts from its own end point, not from where
// the panel was.
void HomePageSecondMenu::setWindowVisible(bool visible)
{
    const int h = height();
    m_animation->stop();
    if (visible) {
        m_shown = true;
        m_animation->setDuration(300);
        m_animation->setStartValue(QPoint(m_left, 70 - h));
        m_animation->setEndValue(QPoint(m_left, 70));
        m_animation->start();
        return;
    }
    m_shown = false;
    m_animation->setDuration(200);
    m_animation->setStartValue(QPoint(m_left, 70));
    m_animation->setEndValue(QPoint(m_left, 70 - h));
    m_animation->start();
    // Fires after the 200 ms slide is over and reads the flags only then, so a pointer that has
    // meanwhile reached the panel or the first row keeps the mask.
    QTimer::singleShot(310, this, [this] {
        if (!m_mouseIn && !m_inFirstRow)
            emit signalMaskWidgetHide();
    });
}

void HomePageSecondMenu::onButtonClicked(int id)
{
    const QString code = m_ids.value(id);
    PluginOpener::execPlugin(
        code,
        0,
        QStringList {
            QStringLiteral("CYWZ"), QStringLiteral("DBCD"), code, QStringLiteral("常用网址")});
    // The panel slides away from under a pointer that stays put, so no Leave comes; without
    // this an entry that opened no page would keep the home page dimmed.
    m_mouseIn = false;
    setWindowVisible(false);
    emit signalSecondMenuHide();
}

void HomePageSecondMenu::onSecondMenuHide()
{
    setWindowVisible(false);
}

bool HomePageSecondMenu::onSecondmenuMouseIn()
{
    return m_mouseIn;
}

void HomePageSecondMenu::onInFirstMenuArea(bool isIn)
{
    m_inFirstRow = isIn;
    // With the panel already hidden, its own timer may have found the pointer still in the first
    // row and emitted nothing, so leaving the row has to emit the signal.
    if (!m_shown && !isIn)
        QTimer::singleShot(310, this, &HomePageSecondMenu::signalMaskWidgetHide);
}

bool HomePageSecondMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter) {
            m_mouseIn = true;
        } else if (event->type() == QEvent::Leave) {
            m_mouseIn = false;
            emit signalSecondMenuHide();
            setWindowVisible(false);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HomePageSecondMenu::paintEvent(QPaintEvent *event)
{
    {
        // A plain QWidget subclass does not draw its style sheet background by itself. The inner
        // block ends the painter before the base class handles the event.
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    QWidget::paintEvent(event);
}
