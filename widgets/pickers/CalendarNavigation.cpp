/*
 * Builds the year and month bar, puts it on top of a calendar and turns a click on one of its
 * buttons into a page change. The struct returned by addTo holds plain pointers to widgets in the
 * calendar's object tree, so copying it is cheap and it owns nothing. The label is filled once
 * here; afterwards the calendar has to pass it each new page through monthText.
 */
#include "CalendarNavigation.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CalendarNavigation CalendarNavigation::addTo(QCalendarWidget *calendar)
{
    auto *top = new QWidget(calendar);
    top->setObjectName(QStringLiteral("CalendarTopWidget"));
    top->setFixedHeight(40);
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    auto makeButton = [calendar](const QString &name) {
        auto *button = new QPushButton(calendar);
        button->setObjectName(name);
        button->setFixedSize(16, 16);
        return button;
    };
    CalendarNavigation bar;
    bar.leftYearBtn = makeButton(QStringLiteral("CalendarLeftYearBtn"));
    bar.leftMonthBtn = makeButton(QStringLiteral("CalendarLeftMonthBtn"));
    bar.rightYearBtn = makeButton(QStringLiteral("CalendarRightYearBtn"));
    bar.rightMonthBtn = makeButton(QStringLiteral("CalendarRightMonthBtn"));
    bar.dataLabel = new QLabel(calendar);
    bar.dataLabel->setObjectName(QStringLiteral("CalendarDataLabel"));
    row->addWidget(bar.leftYearBtn);
    row->addWidget(bar.leftMonthBtn);
    row->addStretch();
    row->addWidget(bar.dataLabel);
    row->addStretch();
    row->addWidget(bar.rightMonthBtn);
    row->addWidget(bar.rightYearBtn);
    // The unchecked cast relies on QCalendarWidget laying itself out in a QVBoxLayout; index 0
    // puts the bar above the day grid.
    static_cast<QVBoxLayout *>(calendar->layout())->insertWidget(0, top);
    const QDate selected = calendar->selectedDate();
    bar.dataLabel->setText(monthText(selected.year(), selected.month()));
    return bar;
}

// The month is not padded: 2024 and 3 give "2024年3月".
QString CalendarNavigation::monthText(int year, int month)
{
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QList<QPushButton *> CalendarNavigation::buttons() const
{
    return {leftYearBtn, leftMonthBtn, rightYearBtn, rightMonthBtn};
}

// Moves only the page shown, not the selected date. Once addTo has filled the pointers, an object
// that is none of the four, null included, does nothing.
void CalendarNavigation::step(QCalendarWidget *calendar, const QObject *button) const
{
    if (button == leftYearBtn)
        calendar->showPreviousYear();
    else if (button == leftMonthBtn)
        calendar->showPreviousMonth();
    else if (button == rightYearBtn)
        calendar->showNextYear();
    else if (button == rightMonthBtn)
        calendar->showNextMonth();
}
