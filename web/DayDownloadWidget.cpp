/*
 * Shows the downloads of one day as a column of rows, with the day's title painted to their left.
 * setUi creates the rows and counts them, and each destroyed row lowers the count until the last
 * one closes the whole widget. A minute timer keeps the relative titles for today and yesterday
 * right across midnight.
 */
#include "DayDownloadWidget.h"

#include "DownloadWidget.h"

#include <QDate>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

DayDownloadWidget::DayDownloadWidget(const DayDownloadRecordStr &day, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setUi(day);
}

DayDownloadWidget::~DayDownloadWidget()
{
    // The rows are deleted after this body, by the base class destructor, and each still emits
    // destroyed; the flag stops the slot from counting them and calling close().
    m_closing = true;
}

void DayDownloadWidget::setUi(const DayDownloadRecordStr &day)
{
    // Without records there is no layout, and insertDownloadRecord then ignores later records as
    // well.
    if (day.records.isEmpty())
        return;
    m_layout = new QVBoxLayout(this);
    // The left margin keeps the rows clear of the dot and the title that paintEvent draws.
    m_layout->setContentsMargins(120, 0, 0, 0);
    m_layout->setSpacing(10);
    for (const DownloadRecordStr &record : day.records) {
        auto *row = new DownloadWidget(record, this);
        m_layout->addWidget(row);
        connect(row, &QObject::destroyed, this, &DayDownloadWidget::onDownloadWidgetDestroyed);
        ++m_rows;
    }
    m_date = day.date;
    m_title = getDateText();
    // Only these two titles change as time passes; a month and day title is final and needs no
    // timer.
    if (m_title == QStringLiteral("今天") || m_title == QStringLiteral("昨天")) {
        m_timer = new QTimer(this);
        m_timer->setInterval(60000);
        connect(m_timer, &QTimer::timeout, this, &DayDownloadWidget::onTimerOver);
        m_timer->start();
    }
}

QString DayDownloadWidget::getDateText() const
{
    const QDate date = QDate::fromString(m_date, QStringLiteral("yyyy-MM-dd"));
    // Positive for past days: yesterday gives 1. A date in the future gives a negative number and
    // is shown as month and day.
    const qint64 days = date.daysTo(QDate::currentDate());
    if (days == 0)
        return QStringLiteral("今天");
    if (days == 1)
        return QStringLiteral("昨天");
    return QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

void DayDownloadWidget::onTimerOver()
{
    const QString text = getDateText();
    if (text == m_title)
        return;
    m_title = text;
    // Today turning into yesterday keeps the timer for one more change. After that it is removed
    // with deleteLater(), since this slot runs inside the timer's own signal.
    if (text != QStringLiteral("昨天")) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    update();
}

void DayDownloadWidget::insertDownloadRecord(const DownloadRecordStr &record)
{
    if (!m_layout)
        return;
    auto *row = new DownloadWidget(record, this);
    // New records go on top. The record's day is not compared with m_date, so the caller must pick
    // the right widget.
    m_layout->insertWidget(0, row);
    connect(row, &QObject::destroyed, this, &DayDownloadWidget::onDownloadWidgetDestroyed);
    ++m_rows;
}

void DayDownloadWidget::onDownloadWidgetDestroyed()
{
    if (m_closing)
        return;
    if (--m_rows == 0)
        close();
}

void DayDownloadWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 154, 255, 125));
    painter.drawEllipse(QRect(87, 44, 16, 16));
    painter.setBrush(QColor(QStringLiteral("#009AFF")));
    painter.drawEllipse(QRect(90, 47, 10, 10));
    painter.restore();
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(16);
    painter.setFont(font);
    const int w = QFontMetrics(font).horizontalAdvance(m_title);
    painter.setPen(QColor(QStringLiteral("#333333")));
    // Right-aligned: the text ends at x = 81, 6 px before the halo at 87. A title 32 px wide
    // starts at 49.
    painter.drawText(QRect(81 - w, 40, w, 21), m_title);
    painter.end();
    QWidget::paintEvent(event);
}
