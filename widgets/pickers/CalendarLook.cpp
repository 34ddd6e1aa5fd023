#include "CalendarLook.h"

#include "QCustomStyle.h"

#include <QCalendarWidget>
#include <QColor>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QTableView>
#include <QTextCharFormat>

namespace CalendarLook {

namespace {
// The coloured band of a cell, a little shorter than the cell.
QRect band(const QRect &rect)
{
    return rect.adjusted(0, 3, 0, -3);
}

template<typename Paint> void painted(QPainter *painter, Paint paint)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    paint();
    painter->restore();
}
} // namespace

void setUp(QCalendarWidget *calendar, bool dayFontHeader)
{
    calendar->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The week's first day first: a locale change moves the days under the view's selection
    // without moving the selection, which then marked the day before the chosen one.
    const QLocale chinese(QLocale::Chinese);
    calendar->setFirstDayOfWeek(chinese.firstDayOfWeek());
    calendar->setLocale(chinese);
    calendar->setNavigationBarVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    auto *proxy = new QCustomStyle;
    proxy->setParent(calendar);
    calendar->setStyle(proxy);

    // The seven columns share the calendar's width whatever the font: a header's minimum
    // section follows its font and would push the last days out of sight. The day the calendar
    // takes is painted here, so the view's own selection colour stays out of the cells.
    if (auto *view = calendar->findChild<QTableView *>()) {
        view->horizontalHeader()->setMinimumSectionSize(0);
        view->verticalHeader()->setMinimumSectionSize(0);
        QPalette palette = view->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight, palette.color(group, QPalette::Base));
            palette.setColor(
                group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
        }
        view->setPalette(palette);
    }

    QTextCharFormat format;
    format.setForeground(QColor(160, 160, 160));
    format.setBackground(QColor(255, 255, 255));
    if (dayFontHeader)
        format.setFont(dayFont(calendar->font()));
    calendar->setHeaderTextFormat(format);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        calendar->setWeekdayTextFormat(Qt::DayOfWeek(day), format);
}

QFont dayFont(QFont base)
{
    base.setPixelSize(13);
    base.setFamily(QStringLiteral("Microsoft YaHei"));
    return base;
}

void paintSelected(QPainter *painter, const QRect &rect, const QString &day, const QColor &blue)
{
    painted(painter, [&] {
        painter->fillRect(rect, Qt::white);
        painter->fillRect(band(rect), blue);
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignCenter, day);
    });
}

void paintToday(QPainter *painter, const QRect &rect, const QString &day, const QColor &blue)
{
    painted(painter, [&] {
        painter->fillRect(band(rect), blue);
        painter->fillRect(rect.adjusted(1, 4, -1, -4), Qt::white);
        painter->setPen(blue);
        painter->drawText(rect, Qt::AlignCenter, day);
    });
}

void paintOutOfRange(QPainter *painter, const QRect &rect, const QString &day)
{
    painted(painter, [&] {
        painter->fillRect(band(rect), QColor(249, 249, 249));
        painter->setPen(QColor(220, 220, 220));
        painter->drawText(rect, Qt::AlignCenter, day);
    });
}

} // namespace CalendarLook
