/*
 * Opens a calendar pop-up on a left press and shows the confirmed moment as text. The range and
 * the visibility of the time row are kept here, so they can be set before the pop-up exists;
 * initControlcalendar copies them into the calendar on first opening, and later changes are passed
 * straight on. The calendar answers through its two signals, which set or clear the text and hide
 * the frame.
 */
#include "QCalendarTimeEdit.h"

#include "BackPaintWidget.h"
#include "QCustomCalendarTimeWidget.h"
#include "app/CommonMethod.h"
#include "widgets/PopupCloser.h"
#include "widgets/WidgetResources.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>

// The starting range runs from the moment of construction to 23:59:59 on the day 365 days ahead;
// earlier moments need a lower minimum.
QCalendarTimeEdit::QCalendarTimeEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_min(QDateTime::currentDateTime())
    , m_max(QDateTime(QDate::currentDate().addDays(365), QTime(23, 59, 59)))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    // Chosen from its calendar: it takes no typing, and so no paste, which would show a time the
    // calendar never chose.
    SingleLinePaste::setKind(this, SingleLinePaste::Kind::NoPaste);
}

QCalendarTimeEdit::~QCalendarTimeEdit()
{
    // The frame is a window without a parent, so nothing else deletes it. The calendar, as its
    // child, goes with it.
    delete m_frame;
}

// A refused bound is dropped silently, so the order of calls matters when the whole range moves:
// from 1-10 March to 20-30 March the maximum must be set first, because a minimum of 20 March lies
// above the old maximum.
void QCalendarTimeEdit::setCalendarMinDate(const QDateTime &min)
{
    if (!min.isValid() || (m_max.isValid() && m_max < min))
        return;
    m_min = min;
    if (m_calendar)
        m_calendar->setCalendarMinDate(m_min);
}

void QCalendarTimeEdit::setCalendarMaxDate(const QDateTime &max)
{
    if (!max.isValid() || (m_min.isValid() && max < m_min))
        return;
    m_max = max;
    if (m_calendar)
        m_calendar->setCalendarMaxDate(m_max);
}

void QCalendarTimeEdit::setTimerWidgetVisible(bool visible)
{
    m_timeShown = visible;
    if (m_calendar)
        m_calendar->setTimerWidgetVisible(visible);
}

void QCalendarTimeEdit::hideCalendarTimeWidget()
{
    if (m_frame)
        m_frame->hide();
}

void QCalendarTimeEdit::initControlcalendar()
{
    WidgetResources::ensureLoaded();
    m_frame = new BackPaintWidget;
    m_frame->setObjectName(QStringLiteral("calendarFramWidget"));
    CommonMethod::getInstance()->loadStyleSheet(m_frame,
                                                QStringLiteral("CalendarTimeEditPopWidget"));
    m_frame->setAttribute(Qt::WA_TranslucentBackground);
    m_frame->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *layout = new QHBoxLayout(m_frame);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    m_calendar = new QCustomCalendarTimeWidget(m_frame);
    m_calendar->setTimerWidgetVisible(m_timeShown);
    m_frame->setCalendarTimeWidget(m_calendar);
    m_calendar->setCalendarMinDate(m_min);
    m_calendar->setCalendarMaxDate(m_max);
    layout->addWidget(m_calendar);
    connect(m_calendar,
            &QCustomCalendarTimeWidget::signalSetCalendarTime,
            this,
            [this](const QDateTime &dt) {
                // The row's visibility is read at confirmation: the same choice gives "2024-03-05
                // 14:07:09" with the row shown and "2024-03-05" without it.
                const QString text = dt.toString(m_timeShown ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                             : QStringLiteral("yyyy-MM-dd"));
                setText(text);
                emit SelectedDateTime(text);
                m_frame->hide();
            });
    connect(m_calendar, &QCustomCalendarTimeWidget::signalClearDateTime, this, [this] {
        clear();
        m_frame->hide();
    });
    // Closed on a press outside and on Escape by the program itself, so also without a window
    // manager; a press on the edit opens it again where it is.
    auto *closer = new PopupCloser(m_frame, {this});
    connect(closer, &PopupCloser::closeRequested, m_frame, &QWidget::hide);
    // With the frame as context object the connection ends when the frame is deleted, so the
    // lambda cannot run on a dead frame.
    connect(qApp,
            &QGuiApplication::applicationStateChanged,
            m_frame,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_frame->hide();
            });
    m_frame->hide();
}

void QCalendarTimeEdit::popCalendarTimeWidget()
{
    if (!m_frame)
        initControlcalendar();
    // Lay the hidden pop-up out now: its real height decides whether it opens above the edit.
    m_calendar->layout()->activate();
    m_frame->layout()->activate();
    m_frame->adjustSize();
    // The 8 pixels to the left cancel the frame's layout margin, so the calendar itself lines up
    // with the edit.
    QPoint at = mapToGlobal(QPoint(-8, height()));
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
        const QRect available = screens.first()->availableGeometry();
        // Example: an edit 30 high at y 900 gives 930; a calendar 380 high would end at 1310 on a
        // screen 1080 high, so y becomes 930 - 30 - 380 - 18 = 502. The frame, 380 plus two
        // margins of 8, then ends at 898, just above the edit.
        if (at.y() + m_calendar->height() > available.y() + available.height())
            at.setY(at.y() - height() - m_calendar->height() - 18);
    }
    m_frame->move(at);
    m_frame->show();
}

void QCalendarTimeEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        popCalendarTimeWidget();
}

// Swallows key presses, so typing and deleting leave the chosen text alone.
void QCalendarTimeEdit::keyPressEvent(QKeyEvent *) { }
