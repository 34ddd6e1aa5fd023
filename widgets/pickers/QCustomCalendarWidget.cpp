#include "QCustomCalendarWidget.h"

#include "QCustomStyle.h"
#include "app/CommonUtils.h"
#include "widgets/WidgetResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

QCustomCalendarWidget::QCustomCalendarWidget(QWidget *parent)
    : QCalendarWidget(parent)
{
    WidgetResources::ensureLoaded();
    initControl();
}

QCustomCalendarWidget::~QCustomCalendarWidget() = default;

void QCustomCalendarWidget::initControl()
{
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setLocale(QLocale(QLocale::Chinese));
    setNavigationBarVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    auto *proxy = new QCustomStyle;
    proxy->setParent(this);
    setStyle(proxy);

    QTextCharFormat format;
    format.setForeground(QColor(160, 160, 160));
    format.setBackground(QColor(255, 255, 255));
    setHeaderTextFormat(format);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(Qt::DayOfWeek(day), format);

    initTopWidget();
    initBottomWidget();
    connect(this,
            &QCalendarWidget::currentPageChanged,
            this,
            &QCustomCalendarWidget::setDataLabelTimeText);
    CommonUtils::usesWidgetRectLayout(
        {m_leftYearBtn, m_leftMonthBtn, m_rightYearBtn, m_rightMonthBtn, m_ensureBtn, m_dataLabel});
}

void QCustomCalendarWidget::initTopWidget()
{
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("CalendarTopWidget"));
    top->setFixedHeight(40);
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    auto makeButton = [this](const QString &name) {
        auto *button = new QPushButton(this);
        button->setObjectName(name);
        button->setFixedSize(16, 16);
        connect(button, &QPushButton::clicked, this, &QCustomCalendarWidget::onbtnClicked);
        return button;
    };
    m_leftYearBtn = makeButton(QStringLiteral("CalendarLeftYearBtn"));
    m_leftMonthBtn = makeButton(QStringLiteral("CalendarLeftMonthBtn"));
    m_rightYearBtn = makeButton(QStringLiteral("CalendarRightYearBtn"));
    m_rightMonthBtn = makeButton(QStringLiteral("CalendarRightMonthBtn"));
    m_dataLabel = new QLabel(this);
    m_dataLabel->setObjectName(QStringLiteral("CalendarDataLabel"));
    row->addWidget(m_leftYearBtn);
    row->addWidget(m_leftMonthBtn);
    row->addStretch();
    row->addWidget(m_dataLabel);
    row->addStretch();
    row->addWidget(m_rightMonthBtn);
    row->addWidget(m_rightYearBtn);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, top);
    setDataLabelTimeText(selectedDate().year(), selectedDate().month());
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
        emit signalSetCalendarTime(selectedDate());
        emit activated(selectedDate());
    });
    static_cast<QVBoxLayout *>(layout())->addWidget(bottom);
}

void QCustomCalendarWidget::setDataLabelTimeText(int year, int month)
{
    m_dataLabel->setText(QStringLiteral("%1年%2月").arg(year).arg(month));
}

void QCustomCalendarWidget::onbtnClicked()
{
    QObject *button = sender();
    if (button == m_leftYearBtn)
        showPreviousYear();
    else if (button == m_leftMonthBtn)
        showPreviousMonth();
    else if (button == m_rightYearBtn)
        showNextYear();
    else if (button == m_rightMonthBtn)
        showNextMonth();
}

void QCustomCalendarWidget::paintCell(QPainter *painter, const QRect &rect, const QDate &date) const
{
    const QRect band = rect.adjusted(0, 3, 0, -3);
    const QString day = QString::number(date.day());
    if (date == selectedDate()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->fillRect(rect, Qt::white);
        painter->fillRect(band, QColor(0, 145, 255));
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignCenter, day);
        painter->restore();
    } else if (date == QDate::currentDate()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->fillRect(band, QColor(0, 145, 255));
        painter->fillRect(rect.adjusted(1, 4, -1, -4), Qt::white);
        painter->setPen(QColor(0, 145, 255));
        painter->drawText(rect, Qt::AlignCenter, day);
        painter->restore();
    } else if (date >= minimumDate() && date <= maximumDate()) {
        QCalendarWidget::paintCell(painter, rect, date);
    } else {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->fillRect(band, QColor(249, 249, 249));
        painter->setPen(QColor(220, 220, 220));
        painter->drawText(rect, Qt::AlignCenter, day);
        painter->restore();
    }
}
