/*
 * Shows two result rows in one popup and removes it after a time. A caller fetches the instance,
 * sets icons and texts and calls setShowText last, which queues the popup behind the other toasts
 * through QCusToolTip::showInTurn. The timer or a loss of focus closes it, closing deletes it, and
 * the destructor clears s_instance so that the next getInstance makes a new one. A pointer to it
 * should therefore not be kept beyond one message.
 */
#include "QCusToolTipTwo.h"

#include "trade/kit/DetailResources.h"
#include "widgets/QCusToolTip.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

QCusToolTipTwo *QCusToolTipTwo::s_instance = nullptr;

QCusToolTipTwo *QCusToolTipTwo::getInstance()
{
    if (!s_instance)
        s_instance = new QCusToolTipTwo;
    return s_instance;
}

QCusToolTipTwo::QCusToolTipTwo()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint)
{
    DetailResources::ensureLoaded();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("QCusToolTipTwo"));
    resize(212, 72);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto makeIcon = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(16, 16);
        label->hide();
        return label;
    };
    const auto makeText = [this](const char *name) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setMinimumSize(34, 16);
        label->setMaximumSize(1800, 16);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
        // Server reasons are shown as they came, never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(QStringLiteral("TextLabel"));
        return label;
    };
    m_icon1 = makeIcon("iconLabel_2");
    m_text1 = makeText("msgLabel");
    m_icon2 = makeIcon("iconLabel_3");
    m_text2 = makeText("msgLabel_2");
    grid->addWidget(m_icon1, 0, 0);
    grid->addWidget(m_text1, 0, 1);
    grid->addWidget(m_icon2, 1, 0);
    grid->addWidget(m_text2, 1, 1);
    setStyleSheet(QStringLiteral(
        "QWidget#QCusToolTipTwo{border-image:url(:/res_main/shadow/toraviassist.png) 8 8 8 8;"
        "border-width:8px;}QLabel#msgLabel,QLabel#msgLabel_2{font-size:12px;color:#666666;"
        "font-family:Microsoft YaHei;}"));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QCusToolTipTwo::onDisplayTimeout);
}

// The pointer is cleared here because WA_DeleteOnClose destroys the object without the caller's
// doing; otherwise getInstance would return a dead popup.
QCusToolTipTwo::~QCusToolTipTwo()
{
    if (s_instance == this)
        s_instance = nullptr;
}

QString QCusToolTipTwo::picture(TipType_e type)
{
    switch (type) {
    case WARING_TYPE:
        return QStringLiteral(":/Resource/Common/waring.png");
    case VALID_TYPE:
        return QStringLiteral(":/Resource/Common/valid.png");
    case ERROR_TYPE:
        return QStringLiteral(":/Resource/Common/error.png");
    }
    // Reached by a value outside the enum: the empty path gives an empty icon.
    return QString();
}

void QCusToolTipTwo::setIconLabel(TipType_e first, TipType_e second)
{
    m_icon1->setPixmap(QPixmap(picture(first)));
    m_icon2->setPixmap(QPixmap(picture(second)));
    m_icon1->show();
    m_icon2->show();
    // Read by setShowText to choose the display time, so the icons have to be set before it is
    // called.
    m_failure = first == ERROR_TYPE || second == ERROR_TYPE;
}

void QCusToolTipTwo::fitLabel(QLabel *label, const QString &text, int width)
{
    label->setFixedWidth(qMin(width, label->maximumWidth()));
    label->setText(text);
}

// The 6 spare pixels keep a text from wrapping: the labels have word wrap on but are 16 high, so a
// second line would be cut off.
void QCusToolTipTwo::setText(const QString &first, const QString &second)
{
    fitLabel(m_text1, first, QFontMetrics(m_text1->font()).horizontalAdvance(first) + 6);
    fitLabel(m_text2, second, QFontMetrics(m_text2->font()).horizontalAdvance(second) + 6);
}

int QCusToolTipTwo::getLabeltextWidth() const
{
    return qMax(m_text1->width(), m_text2->width()) + 52;
}

void QCusToolTipTwo::setShowText(const QPoint &pos, int msec)
{
    // A failure in either row stands as long as a failure toast does; and the pair takes its
    // turn with the one-row toasts instead of standing over one.
    const int shownMs = m_failure ? qMax(msec, int(QCusToolTip::FailureMs)) : msec;
    // The timer starts inside the callback, so time spent waiting for a turn is not taken from the
    // display time. Position and duration are captured by value because the callback may outlast
    // this call.
    QCusToolTip::showInTurn(this, [this, pos, shownMs] {
        move(pos);
        show();
        setFocus();
        m_timer->start(shownMs);
    });
}

// Gives both rows the width of the longer text, so their labels line up, and then goes on to the
// timed version.
void QCusToolTipTwo::setShowText(const QPoint &pos,
                                 const QString &first,
                                 const QString &second,
                                 int msec)
{
    const QFontMetrics metrics(m_text1->font());
    const int width
        = qMin(qMax(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second)) + 6,
               m_text1->maximumWidth());
    fitLabel(m_text1, first, width);
    fitLabel(m_text2, second, width);
    setShowText(pos, msec);
}

void QCusToolTipTwo::onDisplayTimeout()
{
    qDebug().noquote() << "QCusToolTipTwo" << QDateTime::currentDateTime().toString();
    close();
}

// Focus lost while the pointer is over the popup is taken back, but the timer keeps running.
// Elsewhere the popup closes at once; its deletion is deferred, so this handler still returns into
// a live object.
void QCusToolTipTwo::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (QRect(mapToGlobal(QPoint(0, 0)), size()).contains(QCursor::pos())) {
        setFocus();
        return;
    }
    onDisplayTimeout();
}

void QCusToolTipTwo::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
