/*
 * Shows one button for each value of a time unit in a frameless window and reports the clicked one
 * as two-digit text. The constructor fills the table of counts, then builds the buttons from it.
 * Each later setDateTime() call enables or disables every button against the range, so it has to
 * be repeated whenever the range or the current time changes. Button i stands for value i, which
 * is what links the list to the time arithmetic.
 */
#include "TimePopWidget.h"

#include "widgets/WidgetResources.h"
#include "widgets/controls/FlowLayout.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {
bool cursorInside(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(QCursor::pos());
}
} // namespace

TimePopWidget::TimePopWidget(QWidget *parent, int unit)
    : QWidget(parent)
    , m_unit(unit)
{
    WidgetResources::ensureLoaded();
    // Filled before setupUi(), which looks up its button count here; a unit without an entry gets
    // no buttons.
    m_counts.insert(0, 24);
    m_counts.insert(1, 60);
    m_counts.insert(2, 60);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The style sheet's border image is selected by this name, so the two must stay the same.
    setObjectName(QStringLiteral("TimePopWidget"));
    setupUi();
}

TimePopWidget::~TimePopWidget() = default;

void TimePopWidget::setupUi()
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);
    auto *flow = new FlowLayout(6, 0, 0);
    const int count = m_counts.value(m_unit, 0);
    // At ten 20-pixel buttons to a row, 24 values need 3 rows and 60 need 6; the 3 extra rows are
    // the 60 pixels between 88 and 148.
    setFixedSize(229, m_unit == 0 ? 88 : 148);
    for (int i = 0; i < count; ++i) {
        auto *button = new QPushButton(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), this);
        button->setFixedSize(20, 20);
        connect(button, &QPushButton::clicked, this, &TimePopWidget::onBtnClicked);
        m_buttons.append(button);
        flow->addWidget(button);
    }
    outer->addLayout(flow);
    setStyleSheet(QStringLiteral(
        "QWidget#TimePopWidget{border-image:url(:/res_main/shadow/toraviassist.png) 8 8 8 8;"
        "border-width:8px;}"
        "QPushButton{font-size:12px;color:#666666;border:none;background-color:#ffffff;}"
        "QPushButton:hover{border:1px solid #108EE9;border-radius:2px;color:#108EE9;}"
        "QPushButton:disabled{background-color:rgb(249, 249, 249);color:rgb(220, 220, 220);}"));
    adjustSize();
}

void TimePopWidget::setDateTime(const QDateTime &min,
                                const QDateTime &max,
                                const QDateTime &current)
{
    for (int value = 0; value < m_buttons.size(); ++value) {
        const QTime time = current.time();
        QTime candidateTime;
        if (m_unit == 0)
            candidateTime = QTime(value, time.minute(), time.second());
        else if (m_unit == 1)
            candidateTime = QTime(time.hour(), value, time.second());
        else
            candidateTime = QTime(time.hour(), time.minute(), value);
        // Only this grid's unit is replaced in the current date and time. For hours with current
        // 10:30:00 and a minimum of 08:45:00 that day, 08 gives 08:30:00 and is disabled, while 09
        // gives 09:30:00 and stays enabled. The bounds themselves are allowed, and an invalid
        // bound sets no limit.
        const QDateTime candidate(current.date(), candidateTime);
        const bool outside
            = (min.isValid() && candidate < min) || (max.isValid() && max < candidate);
        m_buttons[value]->setEnabled(!outside);
    }
}

bool TimePopWidget::containsPopWidget(QWidget *widget) const
{
    // Tests the cursor against the given widget's screen rectangle, not this grid's; null gives
    // false.
    return widget && cursorInside(widget);
}

void TimePopWidget::onBtnClicked()
{
    // The value is found through sender(), so a direct call that no button triggered emits
    // nothing.
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        emit signalTimeBtnClicked(button->text());
}

void TimePopWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw PE_Widget itself for its style sheet background and border to
    // appear.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
