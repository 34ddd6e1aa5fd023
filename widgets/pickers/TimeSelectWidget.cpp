/*
 * Lays out two date-time edits in one bordered frame and keeps their calendars consistent. The
 * text setters go through the edits, whose textChanged signals run the two handlers, so typed and
 * programmatic changes are treated alike. A valid start becomes the end calendar's minimum, and a
 * valid end becomes the start calendar's maximum. The bound that was there before is saved once
 * and put back when the text is cleared. Only calendar bounds are changed; neither side rewrites
 * the other's text.
 */
#include "TimeSelectWidget.h"

#include "QCalendarTimeEdit.h"
#include "widgets/WidgetResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Both text forms of the edits; a date alone means the start or the end of that day.
QDateTime parseSide(const QString &text, bool endOfDay)
{
    // The full form is tried first and keeps its own time, whatever endOfDay says.
    QDateTime full = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (full.isValid())
        return full;
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QDateTime();
    // "2024-03-05" becomes 00:00:00 that day as a start and 23:59:59 as an end, so a range with
    // the same date on both sides covers the whole day.
    return QDateTime(date, endOfDay ? QTime(23, 59, 59) : QTime(0, 0, 0));
}
} // namespace

TimeSelectWidget::TimeSelectWidget(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TimeSelectWidget"));
    resize(320, 66);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont f(QStringLiteral("微软雅黑"));
    f.setPointSize(12);
    setFont(f);
    setStyleSheet(QStringLiteral("QLabel#label_devide{font:12px \"微软雅黑\";color:#666666;}"));
    setWindowTitle(QStringLiteral("Form"));

    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_timeSelect"));
    frame->setMinimumSize(12, 18);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    // Selecting by name keeps the border off the labels inside, since QLabel is a QFrame too.
    frame->setStyleSheet(
        QStringLiteral("QFrame#frame_timeSelect{border:1px solid #DDDDDD;border-radius:4px;}"));
    outer->addWidget(frame);

    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(8);
    row->setContentsMargins(0, 0, 8, 0);
    auto makeEdit = [frame](const QString &name) {
        auto *edit = new QCalendarTimeEdit(frame);
        edit->setObjectName(name);
        edit->setMinimumSize(0, 0);
        // The edits drop their own background and border so that the pair looks like a single box.
        edit->setStyleSheet(
            QStringLiteral("background:transparent;\nborder-width:0;\nborder-style:outset;"));
        edit->setAlignment(Qt::AlignCenter);
        return edit;
    };
    m_start = makeEdit(QStringLiteral("lineEdit_startTime"));
    auto *devide = new QLabel(QStringLiteral("~"), frame);
    devide->setObjectName(QStringLiteral("label_devide"));
    QFont devideFont(QStringLiteral("微软雅黑"));
    devideFont.setBold(false);
    devide->setFont(devideFont);
    m_end = makeEdit(QStringLiteral("lineEdit_endTime"));
    auto *icon = new QLabel(frame);
    icon->setObjectName(QStringLiteral("label_timeImage"));
    icon->setPixmap(QPixmap(QStringLiteral(":/Resource/TradeManagerWindow/calendarico.png")));
    row->addWidget(m_start);
    row->addWidget(devide);
    row->addWidget(m_end);
    row->addWidget(icon);

    // Connected only after both edits exist, because each handler works on the opposite edit.
    connect(
        m_start, &QLineEdit::textChanged, this, &TimeSelectWidget::onLineEditStartTimetextChanged);
    connect(m_end, &QLineEdit::textChanged, this, &TimeSelectWidget::onLineEditEndTimetextChanged);
}

TimeSelectWidget::~TimeSelectWidget() = default;

QString TimeSelectWidget::getStartTime() const
{
    return m_start->text();
}

QString TimeSelectWidget::getEndTime() const
{
    return m_end->text();
}

void TimeSelectWidget::setStartTime(const QString &text)
{
    m_start->setText(text);
}

void TimeSelectWidget::setEndTime(const QString &text)
{
    m_end->setText(text);
}

void TimeSelectWidget::setStartTimePlaceholderText(const QString &text)
{
    m_start->setPlaceholderText(text);
}

void TimeSelectWidget::setEndTimePlaceholderText(const QString &text)
{
    m_end->setPlaceholderText(text);
}

void TimeSelectWidget::setTimerWidgetVisible(bool visible)
{
    m_start->setTimerWidgetVisible(visible);
    m_end->setTimerWidgetVisible(visible);
}

void TimeSelectWidget::onLineEditStartTimetextChanged(const QString &text)
{
    if (text.isEmpty()) {
        // Without a saved bound, clearing changes nothing, so a limit set from elsewhere is left
        // alone.
        if (m_endMinSet) {
            m_end->setCalendarMinDate(m_endMinBefore);
            m_endMinSet = false;
        }
        return;
    }
    // Text that fits neither form, such as a half-typed date, leaves the last bound in place.
    const QDateTime start = parseSide(text, false);
    if (!start.isValid())
        return;
    // Saved only on the first valid start. Going from one start to another must not overwrite it,
    // or clearing would bring back the earlier start instead of the original minimum. The flag,
    // not the saved value, marks a held bound, so a null original can be restored as well.
    if (!m_endMinSet) {
        m_endMinBefore = m_end->calendarMinDate();
        m_endMinSet = true;
    }
    m_end->setCalendarMinDate(start);
}

void TimeSelectWidget::onLineEditEndTimetextChanged(const QString &text)
{
    if (text.isEmpty()) {
        if (m_startMaxSet) {
            m_start->setCalendarMaxDate(m_startMaxBefore);
            m_startMaxSet = false;
        }
        return;
    }
    // A date alone counts to the end of its day, so times on the end date stay selectable as a
    // start.
    const QDateTime end = parseSide(text, true);
    if (!end.isValid())
        return;
    // Mirrors the start side: the maximum is taken once, before the first end replaces it, and
    // lifted when the end is cleared.
    if (!m_startMaxSet) {
        m_startMaxBefore = m_start->calendarMaxDate();
        m_startMaxSet = true;
    }
    m_start->setCalendarMaxDate(end);
}
