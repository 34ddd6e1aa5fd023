/*
 * Wraps an item view in a layout, shrinks the view's own scroll bars to nothing by style and lays
 * two thin bars of its own over the wrapper. setTableView builds all this and is meant for one
 * call, as it creates the layout and the bars. From then on the values of each pair of bars follow
 * each other, while the two range slots copy range and page step from the view's bars. resizeEvent
 * places the overlay bars and eventFilter widens them under the pointer.
 */
#include "QTableViewCustom.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

QTableViewCustom::QTableViewCustom(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void QTableViewCustom::setTableView(QWidget *view,
                                    QScrollBar *viewVertical,
                                    QScrollBar *viewHorizontal)
{
    // Kept before anything else because the range slots, called at the end of this method, read
    // the page step through these pointers.
    m_viewVertical = viewVertical;
    m_viewHorizontal = viewHorizontal;
    view->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(this);
    // The right margin leaves a strip for the vertical bar: at width 400 the view ends at 380 and
    // the bar takes 389 to 395.
    layout->setContentsMargins(0, 0, 20, 0);
    layout->setSpacing(0);
    layout->addWidget(view);

    viewVertical->setFixedWidth(6);
    viewVertical->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:0px;}"));
    viewHorizontal->setFixedHeight(6);
    viewHorizontal->setStyleSheet(QStringLiteral("QScrollBar:horizontal{height:0px;}"));

    m_ownVertical = new QScrollBar(Qt::Vertical, this);
    m_ownVertical->setFixedWidth(6);
    m_ownHorizontal = new QScrollBar(Qt::Horizontal, this);
    m_ownHorizontal->setFixedHeight(6);
    m_ownVertical->installEventFilter(this);
    m_ownHorizontal->installEventFilter(this);
    m_ownVertical->hide();
    m_ownHorizontal->hide();

    // This sheet reaches the view's bars too, but the sheets set on those bars themselves win, so
    // they stay at zero size.
    setStyleSheet(
        QStringLiteral("QScrollBar:vertical{background:transparent;width:6px;}"
                       "QScrollBar:horizontal{background:transparent;height:6px;}"
                       "QScrollBar::handle:vertical{min-height:20px;}"
                       "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}"));

    connect(viewHorizontal,
            &QScrollBar::rangeChanged,
            this,
            &QTableViewCustom::onHorScrollBarRangeChanged);
    connect(viewVertical,
            &QScrollBar::rangeChanged,
            this,
            &QTableViewCustom::onVerScrollBarRangeChanged);
    // Linking both directions makes no endless loop, since setValue emits valueChanged only when
    // the value really changes.
    connect(m_ownVertical, &QScrollBar::valueChanged, viewVertical, &QScrollBar::setValue);
    connect(viewVertical, &QScrollBar::valueChanged, m_ownVertical, &QScrollBar::setValue);
    connect(m_ownHorizontal, &QScrollBar::valueChanged, viewHorizontal, &QScrollBar::setValue);
    connect(viewHorizontal, &QScrollBar::valueChanged, m_ownHorizontal, &QScrollBar::setValue);
    // rangeChanged tells only of later changes, so the range the view already has is copied by
    // hand.
    onVerScrollBarRangeChanged(viewVertical->minimum(), viewVertical->maximum());
    onHorScrollBarRangeChanged(viewHorizontal->minimum(), viewHorizontal->maximum());
}

void QTableViewCustom::onVerScrollBarRangeChanged(int min, int max)
{
    m_ownVertical->setMaximum(max);
    m_ownVertical->setMinimum(min);
    // A maximum of 0 is taken as nothing to scroll.
    m_ownVertical->setVisible(max != 0);
    QPointer<QScrollBar> view = m_viewVertical;
    // The page step decides the handle's length. Reading it 50 ms later also picks up a step set
    // after the range. The timer dies with the overlay bar, its context, and the guarded pointer
    // covers a view's bar deleted in the meantime.
    QTimer::singleShot(50, m_ownVertical, [this, view] {
        if (view)
            m_ownVertical->setPageStep(view->pageStep());
    });
}

void QTableViewCustom::onHorScrollBarRangeChanged(int min, int max)
{
    m_ownHorizontal->setMaximum(max);
    m_ownHorizontal->setMinimum(min);
    m_ownHorizontal->setVisible(max != 0);
    QPointer<QScrollBar> view = m_viewHorizontal;
    QTimer::singleShot(50, m_ownHorizontal, [this, view] {
        if (view)
            m_ownHorizontal->setPageStep(view->pageStep());
    });
}

void QTableViewCustom::resizeEvent(QResizeEvent *event)
{
    // A resize can come before setTableView, when there are no bars yet. Both are created
    // together, so one check does for both.
    if (m_ownVertical) {
        m_ownVertical->move(width() - 11, 0);
        m_ownVertical->setFixedHeight(height());
        m_ownHorizontal->move(0, height() - m_ownHorizontal->height());
        // Stops short of the vertical bar: at width 400 this one ends at 385 and the other starts
        // at 389.
        m_ownHorizontal->setFixedWidth(width() - 15);
    }
    QWidget::resizeEvent(event);
}

bool QTableViewCustom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ownHorizontal) {
        if (event->type() == QEvent::Enter) {
            // Growing by 2 and moving up by 2 keeps the lower edge in place; Leave undoes both.
            // The vertical bar needs no move, as it has room to grow to the right.
            m_ownHorizontal->setFixedHeight(8);
            m_ownHorizontal->move(m_ownHorizontal->x(), m_ownHorizontal->y() - 2);
        } else if (event->type() == QEvent::Leave) {
            m_ownHorizontal->setFixedHeight(6);
            m_ownHorizontal->move(m_ownHorizontal->x(), m_ownHorizontal->y() + 2);
        }
    } else if (watched == m_ownVertical) {
        if (event->type() == QEvent::Enter)
            m_ownVertical->setFixedWidth(8);
        else if (event->type() == QEvent::Leave)
            m_ownVertical->setFixedWidth(6);
    }
    return QWidget::eventFilter(watched, event);
}
