/*
 * Paints an added module as a tile and lets the user remove it. setItemInfo() stores the data and
 * derives the lock from judge_delete; the lock then governs the background, the close button and
 * the hover shadow. Closing only hides the tile and emits a signal, because ModuleManagerWindow
 * reads visibility as the current choice.
 */
#include "ModuleAddedItem.h"

#include "widgets/Shadow.h"

#include <QPainter>
#include <QPushButton>

ModuleAddedItem::ModuleAddedItem(QWidget *parent)
    : QWidget(parent)
    , m_shadow(new Shadow(this))
{
    m_shadow->setEnabled(false);
    setGraphicsEffect(m_shadow);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("tileCloseBtn"));
    m_close->setFixedSize(16, 16);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/Resource/ModuleManager/close.png);}"
                       "QPushButton:hover{border-image:url(:/Resource/ModuleManager/close_hover.png);}"
                       "QPushButton:disabled{border-image:url(:/Resource/ModuleManager/lock.png);}"));
    connect(m_close, &QPushButton::clicked, this, &ModuleAddedItem::onClosebtnCLicked);
}

// A width of 0.5 gives int(141.5) = 141, so two halves leave 11 of the full 293 px for the gap. A
// height of 1 gives 60, and 2 gives 10 + 120 + 1 = 131.
QSize ModuleAddedItem::tileSize(double width, double heigh)
{
    const int w = width < 1 ? int(width * 283) : 293;
    int h = int((heigh - 1) * 10 + heigh * 60);
    if (heigh > 1)
        h += 1;
    return QSize(w, h);
}

void ModuleAddedItem::setItemInfo(const ModuleManagerInfo_t &info)
{
    m_info = info;
    setDisabled(info.judge_delete == QLatin1String("0"));
    setText(info.module_name);
}

void ModuleAddedItem::setText(const QString &text)
{
    m_text = text;
    update();
}

// Hides QWidget::setDisabled(), which is not virtual: the tile itself stays enabled and only its
// close button is disabled, which switches it to the lock picture.
void ModuleAddedItem::setDisabled(bool locked)
{
    m_locked = locked;
    m_close->setEnabled(!locked);
    if (locked)
        m_shadow->setEnabled(false);
    update();
}

void ModuleAddedItem::onClosebtnCLicked()
{
    if (m_locked)
        return;
    // Hide before emitting: the manager's slot calls fitTileWidths(), which skips hidden tiles and
    // would otherwise still count this one.
    hide();
    emit signalCloseBtnClicked();
}

void ModuleAddedItem::enterEvent(QEvent *event)
{
    if (!m_locked)
        m_shadow->setEnabled(true);
    QWidget::enterEvent(event);
}

void ModuleAddedItem::leaveEvent(QEvent *event)
{
    m_shadow->setEnabled(false);
    QWidget::leaveEvent(event);
}

void ModuleAddedItem::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_locked ? QColor(QStringLiteral("#eeeeee")) : QColor(Qt::white));
    painter.drawRoundedRect(rect(), 4, 4);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(QStringLiteral("#333333")));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void ModuleAddedItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the 16 px button 5 px from the right edge, also when fitTileWidths() changes the
    // tile's width.
    m_close->move(width() - 21, 5);
}
