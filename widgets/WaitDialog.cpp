#include "WaitDialog.h"

#include "WidgetResources.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QThread>
#include <QTimer>

namespace {
const int kShowDelayMs = 2000;
const char kLabelStyle[] = "color:rgb(50,55,50);background-color:rgba(255,255,255,0);";
} // namespace

WaitDialog::WaitDialog(QWidget *parent)
    : QDialog(parent)
{
    WidgetResources::ensureLoaded();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    setFixedSize(300, 100);
    setWindowTitle(QStringLiteral("请稍候"));

    m_movie = new QMovie(QStringLiteral(":/res_main/loading.gif"), QByteArray(), this);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setGeometry(10, 10, 70, 80);
    m_pictureLabel->setStyleSheet(QLatin1String(kLabelStyle));
    m_pictureLabel->setMovie(m_movie);
    m_movie->start();

    m_textLabel = new QLabel(QStringLiteral("请耐心等候……"), this);
    m_textLabel->setGeometry(80, 10, 220, 80);
    QFont font(QStringLiteral("微软雅黑"), 14);
    font.setBold(true);
    m_textLabel->setFont(font);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setStyleSheet(QLatin1String(kLabelStyle));

    m_showTimer = new QTimer(this);
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kShowDelayMs);
    connect(m_showTimer, &QTimer::timeout, this, &WaitDialog::canShow);
}

WaitDialog::~WaitDialog()
{
    qApp->removeEventFilter(this);
    // Deleted while exec() waits unseen (its parent went away): that wait ends too.
    if (m_hiddenLoop)
        m_hiddenLoop->quit();
}

void WaitDialog::waitFor(QWidget *parent, QThread *worker)
{
    if (!worker || worker->isFinished())
        return;
    QPointer<WaitDialog> dialog = new WaitDialog(parent);
    connect(worker, &QThread::finished, dialog.data(), &WaitDialog::close);
    // The worker may have finished before the connection was made.
    if (worker->isFinished())
        dialog->close();
    dialog->exec();
    delete dialog.data();
}

int WaitDialog::exec()
{
    if (m_closed)
        return result();
    m_mayShow = false;
    m_showTimer->start();

    // QDialog::exec() would show the box at once. Until the delay is over, wait unseen; input to
    // the windows the box will block is dropped meanwhile, as the modal box would drop it.
    QPointer<WaitDialog> guard(this);
    QEventLoop hiddenLoop;
    m_hiddenLoop = &hiddenLoop;
    qApp->installEventFilter(this);
    hiddenLoop.exec(QEventLoop::DialogExec);
    if (!guard)
        return Rejected;
    qApp->removeEventFilter(this);
    m_hiddenLoop = nullptr;

    if (m_closed || !m_mayShow) {
        m_showTimer->stop();
        return result();
    }
    return QDialog::exec();
}

void WaitDialog::canShow()
{
    m_mayShow = true;
    if (m_closed)
        return;
    show();
    // exec() goes on waiting in the modal loop of the box, now that it is seen.
    if (m_hiddenLoop)
        m_hiddenLoop->quit();
}

bool WaitDialog::close()
{
    m_closed = true;
    m_showTimer->stop();
    if (m_hiddenLoop)
        m_hiddenLoop->quit();
    return QWidget::close();
}

QString WaitDialog::text() const
{
    return m_textLabel->text();
}

void WaitDialog::setText(QString text)
{
    m_textLabel->setText(text);
}

void WaitDialog::showEvent(QShowEvent *event)
{
    if (m_mayShow)
        QDialog::showEvent(event);
}

void WaitDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(rect());
}

bool WaitDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (m_hiddenLoop && isBlockedInput(watched, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool WaitDialog::isBlockedInput(QObject *watched, QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    // Window modal: the parent's window is blocked; without a parent, every window is.
    const QWidget *target = static_cast<QWidget *>(watched);
    const QWidget *parent = parentWidget();
    return !parent || target->window() == parent->window();
}
