/*
 * Lets the user put together one moment from the calendar's selected day and the texts of three
 * time fields; no separate copy of that moment is kept. A clicked day, a picked field value and a
 * new range all end in applyTime, which hands every field the same range and moment. Confirming
 * reads day and fields back, brings the result into the range and emits it. Clearing only emits a
 * signal and leaves day and fields as they are.
 */
#include "QCustomCalendarTimeWidget.h"

#include "CalendarLook.h"
#include "CalendarNavigation.h"
#include "TimeEditPopEdit.h"
#include "app/CommonUtils.h"
#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The parent is also remembered as the frame that initTimeEditWidget gives to the time fields, so
// it must be stored before initControl runs.
QCustomCalendarTimeWidget::QCustomCalendarTimeWidget(QWidget *parent)
    : QCalendarWidget(parent)
    , m_frame(parent)
{
    WidgetResources::ensureLoaded();
    initControl();
}

QCustomCalendarTimeWidget::~QCustomCalendarTimeWidget() = default;

// The order of the calls counts: the time row and the button row are each appended to the layout,
// which puts the buttons last, and initBottomWidget uses the bar's buttons, which initTopWidget
// creates.
void QCustomCalendarTimeWidget::initControl()
{
    CalendarLook::setUp(this, true);
    initTopWidget();
    initTimeEditWidget();
    initBottomWidget();
    connect(this,
            &QCalendarWidget::currentPageChanged,
            this,
            &QCustomCalendarTimeWidget::setDataLabelTimeText);
    connect(this, &QCalendarWidget::clicked, this, &QCustomCalendarTimeWidget::onUpdateHMSmmTime);
}

void QCustomCalendarTimeWidget::initTopWidget()
{
    m_nav = CalendarNavigation::addTo(this);
    for (QPushButton *button : m_nav.buttons())
        connect(button, &QPushButton::clicked, this, &QCustomCalendarTimeWidget::onbtnClicked);
}

void QCustomCalendarTimeWidget::initTimeEditWidget()
{
    m_timeRow = new QWidget(this);
    m_timeRow->setObjectName(QStringLiteral("CalendarTimeEidtWidget"));
    m_timeRow->setFixedHeight(44);
    m_timeRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(m_timeRow);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    auto label = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, m_timeRow);
        l->setObjectName(name);
        return l;
    };
    auto field = [this](const QString &name, int unit) {
        auto *edit = new TimeEditPopEdit(m_timeRow, unit);
        edit->setObjectName(name);
        edit->setFixedSize(22, 22);
        edit->setCalendarPopWidget(m_frame);
        return edit;
    };
    // Unit 0 is the hour, 1 the minute and 2 the second, matching the slots connected below.
    m_hhEdit = field(QStringLiteral("hhTimeeditEdit"), 0);
    m_mmEdit = field(QStringLiteral("mmTimeeditEdit"), 1);
    m_ssEdit = field(QStringLiteral("ssTimeeditEdit"), 2);
    row->addWidget(label(QStringLiteral("CalendarTitleLabel"), QStringLiteral("时间  ")));
    row->addWidget(m_hhEdit);
    row->addWidget(label(QStringLiteral("CalendarColon1Label"), QStringLiteral(" ：")));
    row->addWidget(m_mmEdit);
    row->addWidget(label(QStringLiteral("CalendarColon2Label"), QStringLiteral(" ：")));
    row->addWidget(m_ssEdit);
    row->addStretch();
    connect(m_hhEdit,
            &TimeEditPopEdit::signalTimeSelect,
            this,
            &QCustomCalendarTimeWidget::onHHTimeSelect);
    connect(m_mmEdit,
            &TimeEditPopEdit::signalTimeSelect,
            this,
            &QCustomCalendarTimeWidget::onMMTimeSelect);
    connect(m_ssEdit,
            &TimeEditPopEdit::signalTimeSelect,
            this,
            &QCustomCalendarTimeWidget::onSSTimeSelect);
    static_cast<QVBoxLayout *>(layout())->addWidget(m_timeRow);
}

void QCustomCalendarTimeWidget::initBottomWidget()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("CalendarBottomWidget"));
    bottom->setFixedHeight(40);
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    m_clearBtn = new QPushButton(QStringLiteral("清空"), this);
    m_clearBtn->setObjectName(QStringLiteral("CalendarClearBtn"));
    m_clearBtn->setFixedSize(40, 22);
    m_ensureBtn = new QPushButton(QStringLiteral("确定"), this);
    m_ensureBtn->setObjectName(QStringLiteral("CalendarEnsureBtn"));
    m_ensureBtn->setFixedSize(40, 22);
    row->addStretch();
    row->addWidget(m_clearBtn);
    row->addWidget(m_ensureBtn);
    connect(
        m_clearBtn, &QPushButton::clicked, this, &QCustomCalendarTimeWidget::signalClearDateTime);
    connect(m_ensureBtn, &QPushButton::clicked, this, &QCustomCalendarTimeWidget::onEnsure);
    static_cast<QVBoxLayout *>(layout())->addWidget(bottom);
    CommonUtils::usesWidgetRectLayout({m_clearBtn,
                                       m_ensureBtn,
                                       m_nav.leftYearBtn,
                                       m_nav.leftMonthBtn,
                                       m_nav.rightYearBtn,
                                       m_nav.rightMonthBtn});
}

// The fields count even while their row is hidden, and a text that is no number reads as 0.
// Example: with a minimum of 5 March 10:30:00, choosing 5 March with 09:15:00 in the fields yields
// 10:30:00 that day.
void QCustomCalendarTimeWidget::onEnsure()
{
    const QDateTime chosen(
        selectedDate(),
        QTime(m_hhEdit->text().toInt(), m_mmEdit->text().toInt(), m_ssEdit->text().toInt()));
    // The fields keep their values over a change of day, so the chosen moment may have left the
    // range: it is taken as the nearest moment inside, and the fields show that moment.
    QDateTime taken = chosen;
    // One correction is enough, because the setters never let the minimum pass the maximum.
    if (m_min.isValid() && taken < m_min)
        taken = m_min;
    else if (m_max.isValid() && m_max < taken)
        taken = m_max;
    if (taken != chosen) {
        // The day is set first, since applyTime reads it back. Setting it in code does not emit
        // clicked, so the fields' refresh has to be called by hand.
        setSelectedDate(taken.date());
        m_hhEdit->setText(taken.time().toString(QStringLiteral("hh")));
        m_mmEdit->setText(taken.time().toString(QStringLiteral("mm")));
        m_ssEdit->setText(taken.time().toString(QStringLiteral("ss")));
        onUpdateHMSmmTime(selectedDate());
    }
    emit signalSetCalendarTime(taken);
}

// The base class limits whole days only; the time of day within the first and last day is held by
// onEnsure. An invalid or crossing bound changes nothing.
void QCustomCalendarTimeWidget::setCalendarMinDate(const QDateTime &min)
{
    if (!min.isValid() || (m_max.isValid() && m_max < min))
        return;
    m_min = min;
    // This may move a selected day that lies before the new minimum, so it has to come before the
    // refresh, which reads the selected day.
    setMinimumDate(min.date());
    updateTimeEditTimer();
}

void QCustomCalendarTimeWidget::setCalendarMaxDate(const QDateTime &max)
{
    if (!max.isValid() || (m_min.isValid() && max < m_min))
        return;
    m_max = max;
    setMaximumDate(max.date());
    updateTimeEditTimer();
}

void QCustomCalendarTimeWidget::setTimerWidgetVisible(bool visible)
{
    m_timeRow->setVisible(visible);
}

// Driven by currentPageChanged, so the label also follows pages that were not turned with the
// bar's buttons.
void QCustomCalendarTimeWidget::setDataLabelTimeText(int year, int month)
{
    m_nav.dataLabel->setText(CalendarNavigation::monthText(year, month));
}

// Refills the fields from the clock, dropping any time picked before. Outside the range the nearer
// bound supplies the time: at 09:00 with a minimum of 10:30 the same day, the fields show
// 10:30:00. The comparison uses the current moment, not the selected day.
void QCustomCalendarTimeWidget::updateTimeEditTimer()
{
    const QDateTime now = QDateTime::currentDateTime();
    QTime shown = now.time();
    if (m_min.isValid() && now < m_min)
        shown = m_min.time();
    else if (m_max.isValid() && m_max < now)
        shown = m_max.time();
    m_hhEdit->setText(shown.toString(QStringLiteral("hh")));
    m_mmEdit->setText(shown.toString(QStringLiteral("mm")));
    m_ssEdit->setText(shown.toString(QStringLiteral("ss")));
    onUpdateHMSmmTime(selectedDate());
}

// Each field gets the whole moment, because whether a value fits can depend on the other parts:
// with a minimum of 10:30 that day, hour 10 is inside with minute 45 but not with minute 15.
void QCustomCalendarTimeWidget::applyTime(int hour, int minute, int second)
{
    const QDateTime current(selectedDate(), QTime(hour, minute, second));
    m_hhEdit->setDateTime(m_min, m_max, current);
    m_mmEdit->setDateTime(m_min, m_max, current);
    m_ssEdit->setDateTime(m_min, m_max, current);
}

// The parameter only matches the clicked signal; applyTime takes the day from the calendar itself.
void QCustomCalendarTimeWidget::onUpdateHMSmmTime(const QDate &)
{
    applyTime(m_hhEdit->text().toInt(), m_mmEdit->text().toInt(), m_ssEdit->text().toInt());
}

// Takes the signalled value for the changed part and the texts for the other two, so it does not
// matter whether the field has already updated its own text. The minute and second slots work the
// same way.
void QCustomCalendarTimeWidget::onHHTimeSelect(int value)
{
    applyTime(value, m_mmEdit->text().toInt(), m_ssEdit->text().toInt());
}

void QCustomCalendarTimeWidget::onMMTimeSelect(int value)
{
    applyTime(m_hhEdit->text().toInt(), value, m_ssEdit->text().toInt());
}

void QCustomCalendarTimeWidget::onSSTimeSelect(int value)
{
    applyTime(m_hhEdit->text().toInt(), m_mmEdit->text().toInt(), value);
}

// Works only as a slot: in a direct call sender() is null and no page turns.
void QCustomCalendarTimeWidget::onbtnClicked()
{
    m_nav.step(this, sender());
}

void QCustomCalendarTimeWidget::paintCell(QPainter *painter,
                                          const QRect &rect,
                                          const QDate &date) const
{
    // The CalendarLook painters draw with the font they find on the painter, so it is set before
    // them.
    painter->setFont(CalendarLook::dayFont(painter->font()));
    const QString day = QString::number(date.day());
    const QColor blue(QStringLiteral("#0066FF"));
    const bool inRange = date >= minimumDate() && date <= maximumDate();
    // The first match wins: the selected day, then out of range, then today. With today on 5 March
    // and a minimum of 10 March, the 5th is therefore greyed instead of outlined.
    if (date == selectedDate())
        CalendarLook::paintSelected(painter, rect, day, blue);
    else if (!inRange)
        CalendarLook::paintOutOfRange(painter, rect, day);
    else if (date == QDate::currentDate())
        CalendarLook::paintToday(painter, rect, day, blue);
    else
        QCalendarWidget::paintCell(painter, rect, date);
}
