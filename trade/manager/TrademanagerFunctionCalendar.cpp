/*
 * Lets the user pick a start and an end time in two fields and keeps the full text of each beside
 * the shortened text on screen. A pick goes through choose, which stores the whole text and shows
 * a cut one. Emptying a field drops its stored text too, so the two do not drift apart. The event
 * filter turns the stored text into the tool tip.
 */
#include "TrademanagerFunctionCalendar.h"

#include "widgets/pickers/QCalendarTimeEdit.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>

namespace {
const char kPlaceholder[] = "选择时间";
}

TrademanagerFunctionCalendar::TrademanagerFunctionCalendar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrademanagerFunctionCalendar"));
    setWindowTitle(tr("Form"));
    resize(255, 46);
    setMinimumSize(255, 30);
    setStyleSheet(QStringLiteral("QLineEdit{border: 1px solid #DDDDDD;font-size: 12px;color: "
                                 "#666666;padding-left:8px;border-radius: 4px;}"));
    m_start = new QCalendarTimeEdit(this);
    m_start->setObjectName(QStringLiteral("lineEdit"));
    // Two fields of 120 px with a 15 px gap make up the 255 px width; the dash lies in that gap,
    // at 125 to 130.
    m_start->setGeometry(0, 8, 120, 30);
    m_end = new QCalendarTimeEdit(this);
    m_end->setObjectName(QStringLiteral("lineEdit_2"));
    m_end->setGeometry(135, 8, 120, 30);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(125, 23, 5, 1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
    const QPixmap icon(QStringLiteral(":/Resource/CommodityManagerWindow/calendarico.png"));
    auto *startIcon = new QLabel(this);
    startIcon->setObjectName(QStringLiteral("label"));
    startIcon->setGeometry(100, 14, 20, 20);
    startIcon->setPixmap(icon);
    auto *endIcon = new QLabel(this);
    endIcon->setObjectName(QStringLiteral("label_2"));
    endIcon->setGeometry(236, 14, 16, 20);
    endIcon->setPixmap(icon);
    // The icons sit on the fields; clicks go through to them.
    startIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    endIcon->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (QCalendarTimeEdit *edit : {m_start, m_end}) {
        edit->setPlaceholderText(QString::fromUtf8(kPlaceholder));
        edit->installEventFilter(this);
    }
    connect(m_start, &QCalendarTimeEdit::SelectedDateTime, this, [this](const QString &text) {
        choose(m_start, m_startTime, text);
    });
    connect(m_end, &QCalendarTimeEdit::SelectedDateTime, this, [this](const QString &text) {
        choose(m_end, m_endTime, text);
    });
    // "清空" in a calendar empties its field: the time it held is gone too.
    connect(m_start, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            m_startTime.clear();
    });
    connect(m_end, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            m_endTime.clear();
    });
}

void TrademanagerFunctionCalendar::choose(QCalendarTimeEdit *edit,
                                          QString &stored,
                                          const QString &text)
{
    // The whole text is stored before it is cut. At 12 px type the shown part takes at most 90 px,
    // which with the 8 px padding ends at 98, just short of the start icon at 100.
    stored = text;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    edit->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, 90));
}

void TrademanagerFunctionCalendar::resetStartTime()
{
    // Cleared directly, since clearing a field that is already empty sends no textChanged.
    m_startTime.clear();
    m_start->clear();
    m_start->setPlaceholderText(QString::fromUtf8(kPlaceholder));
}

void TrademanagerFunctionCalendar::resetEndTime()
{
    m_endTime.clear();
    m_end->clear();
    m_end->setPlaceholderText(QString::fromUtf8(kPlaceholder));
}

bool TrademanagerFunctionCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == m_start)
            setToolTip(m_startTime);
        else if (watched == m_end)
            setToolTip(m_endTime);
    }
    return QWidget::eventFilter(watched, event);
}
