/*
 * Draws a download link as a flat push button in the cell and turns mouse events on it into the
 * open signal. paint and editorEvent both take the link's place from linkRect, so the drawn and
 * the clickable area agree. editorEvent leaves the mouse position and state in m_mouse and
 * m_state, and a later paint reads them for the hover or pressed look.
 */
#include "downloadFileDelegate.h"

#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

downloadFileDelegate::downloadFileDelegate(QWidget *parent)
    : QStyledItemDelegate(parent)
    , m_parent(parent)
    , m_button(new QPushButton)
{ }

downloadFileDelegate::~downloadFileDelegate()
{
    // The button was created without a parent, so no widget deletes it.
    delete m_button;
}

QRect downloadFileDelegate::linkRect(const QRect &cell)
{
    // Centres a 50 by 28 link vertically, 12 from the left edge: a cell at (0, 0) of height 40
    // gives (12, 6).
    return QRect(cell.left() + 12, cell.top() + (cell.height() - 28) / 2, 50, 28);
}

void downloadFileDelegate::paint(QPainter *painter,
                                 const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    // Without this the base class would draw a focus frame around the cell.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    // True here means there is no file, the reverse of what the same role means in
    // openFileDelegate.
    const bool empty = index.data(Qt::UserRole).toBool();
    m_button->setStyleSheet(
        empty ? QStringLiteral("border: none; background-color: transparent;color:#666666;")
              : QStringLiteral("border: none; background-color: transparent;color:#0066FF;"));
    QStyleOptionButton button;
    button.rect = linkRect(option.rect);
    button.text = QStringLiteral("点击下载");
    button.state = empty ? QStyle::State_None : QStyle::State_Enabled;
    if (button.rect.contains(m_mouse))
        button.state |= m_state == 1 ? QStyle::State_Sunken : QStyle::State_MouseOver;
    // The button itself is never shown; passing it as the widget makes its style sheet apply to
    // the drawing.
    m_button->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_button);
}

bool downloadFileDelegate::editorEvent(QEvent *event,
                                       QAbstractItemModel *model,
                                       const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    Q_UNUSED(model)
    if (index.data(Qt::UserRole).toBool())
        return false;
    // Views also send key events here, so the type is checked before the cast to QMouseEvent.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    m_state = -1;
    m_mouse = mouse->pos();
    // Undoes the hand cursor of an earlier move before another may be set, so the overrides don't
    // pile up.
    QApplication::restoreOverrideCursor();
    if (!linkRect(option.rect).contains(m_mouse))
        return false;
    if (type == QEvent::MouseButtonPress) {
        m_state = 1;
    } else if (type == QEvent::MouseButtonRelease) {
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("SPDRSP"),
                                                            QStringLiteral("DRLB"),
                                                            QStringLiteral("SP04020001"),
                                                            QStringLiteral("商品-导入的商品"),
                                                            QJsonObject());
        emit open(index.row());
    } else if (type == QEvent::MouseMove) {
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
        m_state = 0;
    }
    return true;
}
