/*
 * Paints either two links, for the file and its folder, or a single fetch-again link in the first
 * one's place, and turns mouse events on them into signals. The model's FetchAgainRole chooses
 * between the two forms and is tested before Qt::UserRole, which tells whether the two links are
 * live. linkRect gives the geometry to both paint and editorEvent, so a link reacts where it is
 * drawn. editorEvent stores the mouse position and state, which paint reads to show hover or
 * press.
 */
#include "openFileDelegate.h"

#include "ComnodityManagerExportTableModel.h"

#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QFontMetrics>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>

namespace {
const char kLive[] = "border: none; background-color: transparent;color:#0066FF;text-align:left;";
// Greyed where there is no file to open: lighter than the row's own text.
const char kDead[] = "border: none; background-color: transparent;color:#BBBBBB;text-align:left;";
} // namespace

// The order of the texts is the link number used throughout: it picks the button, the rectangle
// and the num argument of open.
openFileDelegate::openFileDelegate(QWidget *parent)
    : QStyledItemDelegate(parent)
    , m_texts {QStringLiteral("打开"), QStringLiteral("打开文件夹")}
{
    for (QPushButton *&button : m_buttons) {
        button = new QPushButton;
        button->setStyleSheet(QLatin1String(kLive));
    }
}

openFileDelegate::~openFileDelegate()
{
    delete m_buttons[0];
    delete m_buttons[1];
}

namespace {
const int kMargin = 12;
const int kGap = 5;
const int kLinkWidth = 70;
const int kLinkHeight = 28;

int linkWidth(const QFontMetrics &metrics, int link)
{
    const QString text = link == 0 ? QStringLiteral("打开") : QStringLiteral("打开文件夹");
    // A text 50 wide gives 70, one 80 wide gives 82. The texts measured must stay the same as
    // those in m_texts.
    return qMax(kLinkWidth, metrics.horizontalAdvance(text) + 2);
}
} // namespace

QString openFileDelegate::fetchAgainText()
{
    return QStringLiteral("重新下载");
}

QRect openFileDelegate::linkRect(const QRect &cell, int link, const QFontMetrics &metrics)
{
    // Link 1 starts after link 0's real width, so a larger font shifts it: with both links at 70
    // and the cell at 0, they start at 12 and 87.
    const int left = cell.left() + kMargin + (link == 0 ? 0 : linkWidth(metrics, 0) + kGap);
    return QRect(left,
                 cell.top() + (cell.height() - kLinkHeight) / 2,
                 linkWidth(metrics, link),
                 kLinkHeight);
}

int openFileDelegate::linksWidth(const QFontMetrics &metrics)
{
    // With both links at their minimum this is 12 + 70 + 5 + 70 + 12 = 169.
    return kMargin + linkWidth(metrics, 0) + kGap + linkWidth(metrics, 1) + kMargin;
}

void openFileDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
    // An export whose archive could not be fetched offers to fetch it again in their place.
    if (index.data(ComnodityManagerExportTableModel::FetchAgainRole).toBool()) {
        // The buttons are shared by all rows, so an earlier row may have left this one with the
        // grey style.
        m_buttons[0]->setStyleSheet(QLatin1String(kLive));
        QStyleOptionButton button;
        button.rect = linkRect(option.rect, 0, option.fontMetrics);
        button.text = fetchAgainText();
        button.state = QStyle::State_Enabled;
        if (button.rect.contains(m_mouse))
            button.state |= m_state == 1 ? QStyle::State_Sunken : QStyle::State_MouseOver;
        m_buttons[0]->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_buttons[0]);
        return;
    }
    const bool live = index.data(Qt::UserRole).toBool();
    for (int i = 0; i < 2; ++i) {
        m_buttons[i]->setStyleSheet(QLatin1String(live ? kLive : kDead));
        QStyleOptionButton button;
        button.rect = linkRect(option.rect, i, option.fontMetrics);
        button.text = m_texts.at(i);
        // Dead links are drawn enabled as well; the colour alone marks them, and editorEvent
        // ignores their rows.
        button.state = QStyle::State_Enabled;
        if (button.rect.contains(m_mouse))
            button.state |= m_state == 1 ? QStyle::State_Sunken : QStyle::State_MouseOver;
        m_buttons[i]->style()->drawControl(QStyle::CE_PushButton, &button, painter, m_buttons[i]);
    }
}

bool openFileDelegate::editorEvent(QEvent *event,
                                   QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    Q_UNUSED(model)
    const bool again = index.data(ComnodityManagerExportTableModel::FetchAgainRole).toBool();
    // A row to be fetched again reacts even when its Qt::UserRole is false.
    if (!again && !index.data(Qt::UserRole).toBool())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    m_state = -1;
    m_mouse = mouse->pos();
    // Drops the hand cursor first, so leaving a link restores the normal one and repeated moves
    // keep one override at most.
    QApplication::restoreOverrideCursor();
    if (again) {
        // Just link 0's rectangle counts here, because paint draws nothing in link 1's place for
        // such a row.
        if (!linkRect(option.rect, 0, option.fontMetrics).contains(m_mouse))
            return false;
        if (type == QEvent::MouseButtonPress) {
            m_state = 1;
        } else if (type == QEvent::MouseButtonRelease) {
            emit fetchAgain(index.row());
        } else if (type == QEvent::MouseMove) {
            QApplication::setOverrideCursor(Qt::PointingHandCursor);
            m_state = 0;
            QToolTip::showText(mouse->globalPos(), fetchAgainText());
        }
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (!linkRect(option.rect, i, option.fontMetrics).contains(m_mouse))
            continue;
        if (type == QEvent::MouseButtonPress) {
            m_state = 1;
        } else if (type == QEvent::MouseButtonRelease) {
            BurPointDataManager::getInstance()->clickReportData(
                QStringLiteral("SPDCSP"),
                QStringLiteral("DCLB"),
                i == 0 ? QStringLiteral("SP05020002") : QStringLiteral("SP05020003"),
                QStringLiteral("商品-导出的商品"),
                QJsonObject());
            // Sends the row with the link number, 0 for the file and 1 for its folder, so one
            // signal serves both.
            emit open(index.row(), i);
        } else if (type == QEvent::MouseMove) {
            QApplication::setOverrideCursor(Qt::PointingHandCursor);
            m_state = 0;
            QToolTip::showText(mouse->globalPos(), m_texts.at(i));
        }
        return true;
    }
    // The mouse is in the margin or the gap, so the event counts as not handled.
    return false;
}
