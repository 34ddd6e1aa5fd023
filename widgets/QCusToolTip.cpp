#include "QCusToolTip.h"
#include "ui_QCusToolTip.h"

#include "WidgetResources.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>

QCusToolTip *QCusToolTip::s_instance = nullptr;

namespace {
const int kFormHeight = 50;
// The widest a toast's text runs before it wraps.
const int kTextWidth = 180;

// The toast on screen and the ones waiting for it to go, in the order they were asked for.
class ToastTurns : public QObject
{
public:
    static ToastTurns &get()
    {
        static ToastTurns *turns = new ToastTurns;
        return *turns;
    }

    void ask(QWidget *toast, const std::function<void()> &show)
    {
        if (m_shown && m_shown != toast && m_shown->isVisible()) {
            for (Waiting &waiting : m_waiting) {
                if (waiting.toast == toast) {
                    waiting.show = show;
                    return;
                }
            }
            m_waiting.append({toast, show});
            return;
        }
        take(toast, show);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_shown && event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { next(); });
        return QObject::eventFilter(watched, event);
    }

private:
    struct Waiting
    {
        QPointer<QWidget> toast;
        std::function<void()> show;
    };

    void take(QWidget *toast, const std::function<void()> &show)
    {
        if (m_shown != toast) {
            if (m_shown)
                m_shown->removeEventFilter(this);
            m_shown = toast;
            toast->installEventFilter(this);
            if (!toast->property("toastTurns").toBool()) {
                toast->setProperty("toastTurns", true);
                connect(toast, &QObject::destroyed, this, [this] { next(); });
            }
        }
        show();
    }

    void next()
    {
        if (m_shown && m_shown->isVisible())
            return;
        while (!m_waiting.isEmpty()) {
            const Waiting waiting = m_waiting.takeFirst();
            if (waiting.toast) {
                take(waiting.toast, waiting.show);
                return;
            }
        }
    }

    QPointer<QWidget> m_shown;
    QList<Waiting> m_waiting;
};
} // namespace

void QCusToolTip::showInTurn(QWidget *toast, const std::function<void()> &show)
{
    if (toast && show)
        ToastTurns::get().ask(toast, show);
}

QCusToolTip *QCusToolTip::getInstance()
{
    if (!s_instance)
        s_instance = new QCusToolTip;
    return s_instance;
}

QCusToolTip::QCusToolTip()
    : QWidget(nullptr)
    , ui(new Ui::QCusToolTipClass)
{
    WidgetResources::ensureLoaded();
    ui->setupUi(this);
    ui->iconLabel->hide();
    // Toasts carry server texts too: shown as text, never as markup.
    ui->msgLabel->setTextFormat(Qt::PlainText);
    // A toast holds no control: a click where it stands is meant for the field under it (the
    // next field after a paste, say), so the window system passes it through.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    m_displayTimer = new QTimer(this);
    m_displayTimer->setSingleShot(true);
    connect(m_displayTimer, &QTimer::timeout, this, &QCusToolTip::onDisplayTimeout);
}

QCusToolTip::~QCusToolTip()
{
    qApp->removeEventFilter(this);
    if (s_instance == this)
        s_instance = nullptr;
    delete ui;
}

void QCusToolTip::setIconLabel(TipType_e type)
{
    QString path;
    switch (type) {
    case WARING_TYPE:
        path = QStringLiteral(":/Resource/Common/waring.png");
        break;
    case VALID_TYPE:
        path = QStringLiteral(":/Resource/Common/valid.png");
        break;
    case ERROR_TYPE:
        path = QStringLiteral(":/Resource/Common/error.png");
        break;
    }
    ui->iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    ui->iconLabel->show();
    m_type = type;
}

void QCusToolTip::setText(const QString &text)
{
    const QFontMetrics metrics = ui->msgLabel->fontMetrics();
    const int advance = metrics.horizontalAdvance(text);
    int width = qMin(advance + 6, kTextWidth);
    if (advance + 6 > kTextWidth) {
        // Wrapped at 180 px the last characters of a text a little longer would stand on a
        // line of their own: the lines that 180 px need share the text evenly instead.
        const auto lines = [&metrics, &text](int w) {
            return metrics.boundingRect(QRect(0, 0, w, 100000), Qt::TextWordWrap, text).height()
                / metrics.lineSpacing();
        };
        const int needed = lines(kTextWidth);
        width = qMin(kTextWidth, advance / needed + 6);
        while (width < kTextWidth && lines(width) > needed)
            width += 2;
    }
    ui->msgLabel->setFixedWidth(width);
    ui->msgLabel->setText(text);
    fitHeightToText();
}

void QCusToolTip::fitHeightToText()
{
    // A window's layout does not grow it for wrapped lines by itself; without this the lines
    // after the first would be cut off.
    ensurePolished();
    layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    const int needed
        = ui->msgLabel->heightForWidth(ui->msgLabel->width()) + margins.top() + margins.bottom();
    resize(qMax(width(), minimumWidth()), qMax(needed, kFormHeight));
}

int QCusToolTip::getLabeltextWidth()
{
    return ui->msgLabel->width() + 52;
}

void QCusToolTip::setShowText(const QPoint &globalPos, int msec)
{
    // Wholly on the screen of its point: a button at the screen's edge keeps its toast.
    QPoint at = globalPos;
    if (QScreen *screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - width())));
        at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - height())));
    }
    const int shownMs = m_type == ERROR_TYPE ? qMax(msec, int(FailureMs)) : msec;
    showInTurn(this, [this, at, shownMs] {
        move(at);
        show();
        m_displayTimer->start(shownMs);
    });
}

void QCusToolTip::setShowText(const QPoint &globalPos, const QString &text, int msec)
{
    setText(text);
    setShowText(globalPos, msec);
}

void QCusToolTip::setShowText(const QPoint &globalPos,
                              const QString &text,
                              int msec,
                              TipType_e type)
{
    setIconLabel(type);
    setShowText(globalPos, text, msec);
}

void QCusToolTip::setShadowVisible(bool visible)
{
    Q_UNUSED(visible)
}

void QCusToolTip::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void QCusToolTip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    // X11 gives a tool tip window no keyboard focus, so a focus change never tells of a click
    // elsewhere; the clicks themselves do.
    qApp->installEventFilter(this);
}

void QCusToolTip::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    closeUnlessPointerInside();
}

void QCusToolTip::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool QCusToolTip::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!globalRect().contains(mouse->globalPos()))
            close();
    }
    return QWidget::eventFilter(watched, event);
}

QRect QCusToolTip::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void QCusToolTip::closeUnlessPointerInside()
{
    if (globalRect().contains(QCursor::pos())) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    close();
}

void QCusToolTip::onDisplayTimeout()
{
    close();
}
