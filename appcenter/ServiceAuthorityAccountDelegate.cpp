/*
 * Paints column 2 as a link and handles the mouse events in it; other columns get the base class's
 * painting. The model supplies the grant state and the waiting flag, from which paint picks one of
 * four texts. editorEvent keeps the mouse position in m_mousePos, which paint reads for the hover
 * state, and emits AuthorityOperateClick on a press. It changes no data itself: that is left to
 * the receiver of the signal.
 */
#include "ServiceAuthorityAccountDelegate.h"

#include "ServiceAuthorityAccountTableModel.h"
#include "telemetry/BurPointDataManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

namespace {
// The state is compared as text: "1" is granted, while "0", an empty text or missing data counts
// as not granted.
bool granted(const QModelIndex &index)
{
    return index.data(Qt::UserRole).toString() == QLatin1String("1");
}

// The cursor belongs to the table's viewport: set there it cannot outlive the table or spread
// over the rest of the application.
QWidget *cursorHolder(const QStyleOptionViewItem &option)
{
    // Null when the option carries no item view, so callers test the result before use.
    auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return view ? view->viewport() : nullptr;
}
} // namespace

// The button has no parent, so the unique_ptr alone owns it.
ServiceAuthorityAccountDelegate::ServiceAuthorityAccountDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_button(new QPushButton)
{
    m_button->setStyleSheet(QStringLiteral(
        "border: none; background-color: transparent;color:#6666ff;text-align:left"));
}

// Defined here because the unique_ptr needs the complete QPushButton type, which the header only
// forward-declares.
ServiceAuthorityAccountDelegate::~ServiceAuthorityAccountDelegate() = default;

void ServiceAuthorityAccountDelegate::paint(QPainter *painter,
                                            const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    // Without the focus flag the base class draws no focus frame around the current cell.
    cell.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, cell, index);
    if (index.column() != 2)
        return;
    QStyleOptionButton button;
    // Both corners belong to a QRect built from two points: 10 to 57 is 48 pixels wide, 0 to 41 is
    // 42 high.
    button.rect = QRect(QPoint(option.rect.left() + 10, option.rect.top()),
                        QPoint(option.rect.left() + 57, option.rect.top() + 41));
    // A change waits for its answer: the link says so, and a press on it sends nothing.
    if (index.data(ServiceAuthorityAccountTableModel::WaitingRole).toBool())
        button.text = granted(index) ? QStringLiteral("取消中…") : QStringLiteral("授权中…");
    else
        button.text = granted(index) ? QStringLiteral("取消授权") : QStringLiteral("授权");
    button.state = QStyle::State_Enabled;
    if (button.rect.contains(m_mousePos))
        button.state |= QStyle::State_MouseOver;
    button.palette = option.palette;
    button.palette.setColor(QPalette::ButtonText, QColor(0x66, 0x66, 0xff));
    button.fontMetrics = option.fontMetrics;
    m_button->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_button.get());
}

bool ServiceAuthorityAccountDelegate::editorEvent(QEvent *event,
                                                  QAbstractItemModel *model,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index)
{
    Q_UNUSED(model)
    QWidget *holder = cursorHolder(option);
    if (index.column() != 2) {
        // Takes back the hand cursor when the mouse moves from the link into another column.
        if (holder && event->type() == QEvent::MouseMove)
            holder->unsetCursor();
        return false;
    }
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    // For an event that is not a mouse event the cast gives null and the last position stays.
    if (mouse)
        m_mousePos = mouse->pos();
    // This area decides the cursor during a move, not whether a press counts. It is 20 pixels high
    // and 48 wide for the four characters of "取消授权", or 24 wide (10 to 33) for the two of "授权".
    const QRect link(
        QPoint(option.rect.left() + 10, option.rect.top() + 10),
        QPoint(option.rect.left() + (granted(index) ? 57 : 33), option.rect.top() + 29));
    // Starts from the normal cursor, so a move off the link needs no case of its own; the cases
    // below set the hand again.
    if (holder)
        holder->unsetCursor();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (holder)
            holder->setCursor(Qt::PointingHandCursor);
        emit AuthorityOperateClick(index);
        if (auto *usage = BurPointDataManager::getInstance())
            usage->clickReportData(QStringLiteral("YYZX"),
                                   QStringLiteral("SQZZH"),
                                   QStringLiteral("YY01020001"),
                                   QStringLiteral("应用中心"),
                                   QJsonObject());
        return false;
    case QEvent::MouseButtonRelease:
        if (holder)
            holder->setCursor(Qt::PointingHandCursor);
        return false;
    case QEvent::MouseMove:
        if (mouse && link.contains(mouse->pos())) {
            if (holder)
                holder->setCursor(Qt::PointingHandCursor);
            return true;
        }
        return false;
    default:
        return false;
    }
}
