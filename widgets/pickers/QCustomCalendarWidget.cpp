/*
 * Offers a day calendar whose choice is reported by the confirm button. The selected day lives in
 * the base class alone; the bar's buttons turn pages without touching it, and each page change
 * comes back through currentPageChanged to update the label. No range is set here, so the limits
 * are those of the base class until a caller changes them.
 */
#include "QCustomCalendarWidget.h"

#include "CalendarLook.h"
#include "CalendarNavigation.h"
#include "app/CommonUtils.h"
#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

QCustomCalendarWidget::QCustomCalendarWidget(QWidget *parent)
    : QCalendarWidget(parent)
{
    WidgetResources::ensureLoaded();
    initControl();
}

QCustomCalendarWidget::~QCustomCalendarWidget() = default;

// Both rows must exist before the final call, which takes the bar's widgets and the confirm
// button.
void QCustomCalendarWidget::initControl()
{
    CalendarLook::setUp(this);
    initTopWidget();
    initBottomWidget();
    connect(this,
            &QCalendarWidget::currentPageChanged,
            this,
            &QCustomCalendarWidget::setDataLabelTimeText);
    CommonUtils::usesWidgetRectLayout({m_nav.leftYearBtn,
                                       m_nav.leftMonthBtn,
                                       m_nav.rightYearBtn,
                                       m_nav.rightMonthBtn,
                                       m_ensureBtn,
                                       m_nav.dataLabel});
}

void QCustomCalendarWidget::initTopWidget()
{
    m_nav = CalendarNavigation::addTo(this);
    for (QPushButton *button : m_nav.buttons())
        connect(button, &QPushButton::clicked, this, &QCustomCalendarWidget::onbtnClicked);
}

void QCustomCalendarWidget::initBottomWidget()
{
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("CalendarBottomWidget"));
    bottom->setFixedHeight(40);
    bottom->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    m_ensureBtn = new QPushButton(QStringLiteral("确定"), this);
    m_ensureBtn->setObjectName(QStringLiteral("CalendarEnsureBtn"));
    m_ensureBtn->setFixedSize(40, 22);
    row->addStretch();
    row->addWidget(m_ensureBtn);
    connect(m_ensureBtn, &QPushButton::clicked, this, [this] {
        // Both signals carry the same day; activated is the base class's own, so code that knows
        // only QCalendarWidget hears of the choice too.
        emit signalSetCalendarTime(selectedDate());
        emit activated(selectedDate());
    });
    // Appended, so the button row sits below the day grid.
    static_cast<QVBoxLayout *>(layout())->addWidget(bottom);
}

void QCustomCalendarWidget::setDataLabelTimeText(int year, int month)
{
    m_nav.dataLabel->setText(CalendarNavigation::monthText(year, month));
}

// Needs a signal's sender; called directly it turns no page.
void QCustomCalendarWidget::onbtnClicked()
{
    m_nav.step(this, sender());
}

// Today is tested before the range, so it keeps its outline even when it cannot be chosen, unlike
// in the date-time calendar, where the range comes first. The selected day wins over both.
void QCustomCalendarWidget::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    const QString day = QString::number(date.day());
    const QColor blue(0, 145, 255);
    if (date == selectedDate())
        CalendarLook::paintSelected(painter, rect, day, blue);
    else if (date == QDate::currentDate())
        CalendarLook::paintToday(painter, rect, day, blue);
    else if (date >= minimumDate() && date <= maximumDate())
        QCalendarWidget::paintCell(painter, rect, date);
    else
        CalendarLook::paintOutOfRange(painter, rect, day);
}
