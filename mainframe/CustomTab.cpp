/*
 * Draws one tab as a push button with a shortened title and reports what the user does to it
 * through signals. Text normally goes through setText(), which keeps the full title, cuts and pads
 * a copy and hands that to QPushButton; entering, leaving and a font change run it again from the
 * kept title. Painting lets the button draw itself first and then puts a picture on top. A press
 * on the close icon or a double click only emits closeTab(), so taking the tab away is up to the
 * receiver.
 */
#include "CustomTab.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

CustomTab::CustomTab(QWidget *parent, int pageKind)
    : QPushButton(parent)
    , m_pageKind(pageKind)
{
    init();
}

CustomTab::CustomTab(const QString &title, QWidget *parent, int pageKind)
    : CustomTab(parent, pageKind)
{
    setText(title);
}

void CustomTab::init()
{
    // Without tracking, moves arrive only while a mouse button is held, and the close icon would
    // not light up on hover.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A second call of init() would add a second connection, and each menu request would then be
    // emitted twice.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        emit tabOpInfo(mapToGlobal(pos), this, m_pageKind);
    });
}

QString CustomTab::elided(const QString &text) const
{
    // Under the cursor the title gets 145 pixels, which leaves room for the close icon. Otherwise
    // an idle tab gets 145 + 16 = 161 and an active one 145 + 16 + 7 = 168.
    int width = m_textWidth;
    if (!m_underCursor)
        width += m_idleExtraWidth + (m_active ? m_activeExtraWidth : 0);
    QString shown = fontMetrics().elidedText(text, Qt::ElideRight, width);
    // The colour fade marks the cut, so no ellipsis.
    shown.remove(QChar(0x2026));
    return shown;
}

// Hides the button's own setText(), which is not virtual: a call through a QPushButton pointer
// skips the cutting and leaves m_title as it was.
void CustomTab::setText(const QString &text)
{
    m_title = text;
    QString shown = QStringLiteral("  ") + elided(text);
    // The two leading blanks count here, so a title of up to 9 characters after the cut gets the
    // trailing blanks.
    if (shown.size() <= 11)
        shown += QStringLiteral("        ");
    QPushButton::setText(clearOfIcon(shown));
}

QString CustomTab::clearOfIcon(QString shown) const
{
    // A fixed icon sits in the room the title's leading blanks leave. The CJK font's blank is
    // narrower than the one that room was counted in, so blanks are added until the icon fits.
    if (m_iconMode != 0 || !m_iconSize.isValid() || !shown.startsWith(QLatin1Char(' ')))
        return shown;
    // An icon 16 wide at x = 10 needs 10 + 16 + 4 = 30 pixels of blanks before the title.
    const int room = m_iconPos.x() + m_iconSize.width() + 4;
    const QFontMetrics metrics = fontMetrics();
    int blanks = 0;
    while (blanks < shown.size() && shown.at(blanks) == QLatin1Char(' '))
        ++blanks;
    while (metrics.horizontalAdvance(shown.left(blanks)) < room) {
        shown.prepend(QLatin1Char(' '));
        ++blanks;
    }
    return shown;
}

// Leaves m_title alone, so the next enter, leave or font change puts the kept title back.
void CustomTab::setTabShowText(const QString &text)
{
    QPushButton::setText(elided(text));
}

// Shows the text uncut and unpadded, but only until setText() runs again on enter, leave or font
// change.
void CustomTab::udpateText(QString new_text)
{
    m_title = new_text;
    QPushButton::setText(new_text);
}

void CustomTab::trigerText() { }

void CustomTab::setTextIcon(const QString &text,
                            const QString &normalPicture,
                            const QString &activePicture)
{
    m_title = text;
    m_normalPicture = normalPicture;
    m_activePicture = activePicture;
}

// Stores the title without showing it. Entries 2 and 3 are copied out because paintEvent() draws
// nothing while either of those two names is empty.
void CustomTab::setTextIcon(const QString &text, const QMap<int, QString> &pictures)
{
    m_title = text;
    m_closePictures = pictures;
    m_normalPicture = pictures.value(2);
    m_activePicture = pictures.value(3);
}

void CustomTab::setCustomIconSize(const QSize &size, const QPoint &pos, int mode)
{
    m_iconSize = size;
    m_iconPos = pos;
    m_iconMode = mode;
}

// Applies the normal style at once, even on an active tab, so setActive() has to follow to choose
// between the two styles.
void CustomTab::setStyleSheet(const QString &style)
{
    m_normalStyle = style;
    QPushButton::setStyleSheet(style);
}

void CustomTab::setFocusInStyleSheet(const QString &style)
{
    m_focusStyle = style;
}

void CustomTab::setActive(bool active)
{
    m_active = active;
    m_closeHighlight = active ? 1 : 0;
    QPushButton::setStyleSheet(active ? m_focusStyle : m_normalStyle);
    update();
}

void CustomTab::setCloseTab()
{
    if (m_closable && m_active)
        emit closeTab(this);
}

// In mode 1 the icon's x counts from the right edge and is negative: a tab 160 wide with x = -25
// gives 160 - 1 - 25 = 134, so an icon 16 wide covers 134 to 149.
QRect CustomTab::closeZone() const
{
    return QRect(
        width() - 1 + m_iconPos.x(), m_iconPos.y(), m_iconSize.width(), m_iconSize.height());
}

void CustomTab::setFadeOutEnable(const QString &from, const QString &to)
{
    m_fadeFrom = from;
    m_fadeTo = to;
}

void CustomTab::setTextInfo(const QPoint &pos, const QFont &font)
{
    m_textPos = pos;
    setFont(font);
}

void CustomTab::setNewFont(bool bold)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    font.setWeight(bold ? 75 : 50);
    m_newFont = font;
}

bool CustomTab::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (m_closable && m_active)
            emit closeTab(this);
        // Consumed: a double click on a tab never zooms the window.
        event->accept();
        return true;
    }
    return QPushButton::event(event);
}

void CustomTab::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    if (!m_closable || m_iconMode != 1)
        return;
    m_closeZone = closeZone();
    if (event->button() == Qt::LeftButton && m_closeZone.contains(event->pos()))
        emit closeTab(this);
}

void CustomTab::mouseMoveEvent(QMouseEvent *event)
{
    QPushButton::mouseMoveEvent(event);
    // Comes after the base call so that it has the last word: once accepted, the move does not
    // travel on to the parent.
    if (!m_keepMouseMoves)
        event->accept();
    if (m_iconMode != 1)
        return;
    m_closeZone = closeZone();
    m_closeHighlight = m_closeZone.contains(event->pos()) ? 1 : 0;
    // Repaints only when the cursor crosses the icon's border, not on each move.
    if (m_closeHighlight != m_lastCloseHighlight)
        update(m_closeZone);
    m_lastCloseHighlight = m_closeHighlight;
}

void CustomTab::enterEvent(QEvent *event)
{
    QPushButton::enterEvent(event);
    m_underCursor = true;
    setText(m_title);
}

void CustomTab::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_underCursor = false;
    setText(m_title);
    emit leaveTab();
}

void CustomTab::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // The style sheet's font arrives after the title was set: cut and pad it again in that font.
    if (event->type() == QEvent::FontChange && !m_title.isEmpty())
        setText(m_title);
}

void CustomTab::drawPicture(QPainter &painter, const QString &name, const QPoint &pos)
{
    if (name.isEmpty() || !m_iconSize.isValid())
        return;
    // Expanding fills the whole icon size, so a picture of another shape sticks out: 32x16 drawn
    // for 16x16 stays 32x16.
    const QPixmap picture
        = QPixmap(name).scaled(m_iconSize, Qt::KeepAspectRatioByExpanding, Qt::FastTransformation);
    painter.drawPixmap(pos, picture);
}

void CustomTab::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (m_normalPicture.isEmpty() || m_activePicture.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_iconMode == 1) {
        if (!m_underCursor)
            return;
        // The picture keys are 0 for idle, 1 for idle and lit, 2 for active, 3 for active and lit.
        const int state = m_closeHighlight == 1 ? (m_active ? 3 : 1) : (m_active ? 2 : 0);
        drawPicture(painter, m_closePictures.value(state), closeZone().topLeft());
    } else {
        drawPicture(painter, m_active ? m_activePicture : m_normalPicture, m_iconPos);
    }
}
