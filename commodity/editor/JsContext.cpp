#include "JsContext.h"

#include "CommodityChoosePhoto.h"
#include "widgets/BasicWindow.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>

JsContext::JsContext(QObject *parent)
    : QObject(parent)
{ }

JsContext::~JsContext()
{
    // A caller still waiting wakes up and finds us gone.
    if (m_waitLoop)
        m_waitLoop->exit(0);
}

void JsContext::sendMsgToHtml(const QString &msgType, const QString &msgText)
{
    emit sendMsg(msgType, msgText);
}

void JsContext::setHtmlContent(const QString &html)
{
    if (!m_isReady) {
        // A page that is still loading would lose it; "isready" sends it.
        m_pending = html;
        m_hasPending = true;
        return;
    }
    m_hasPending = false;
    m_pending.clear();
    sendMsgToHtml(QStringLiteral("showContent"), html);
}

QString JsContext::getHtmlContent(bool *answered)
{
    if (answered)
        *answered = false;
    QPointer<JsContext> self(this);
    if (!m_isReady && !m_waitLoop)
        wait(ShowWaitMs);
    if (!self)
        return QString();
    if (!m_isReady) {
        // What was given last is what the page will show once it loads.
        if (m_hasPending && answered)
            *answered = true;
        return m_hasPending ? m_pending : QString();
    }
    // One read at a time: a read started from inside another read's wait has no answer.
    if (m_reading)
        return QString();

    m_content.clear();
    m_answered = false;
    m_reading = true;
    sendMsgToHtml(QStringLiteral("getContent"), QString());
    if (!m_answered)
        wait(ReadWaitMs);
    if (!self)
        return QString();
    m_reading = false;

    QString result = m_content;
    m_content.clear();
    if (!m_answered)
        return QString();
    if (answered)
        *answered = true;
    result.replace(QStringLiteral(">\n<"), QStringLiteral("><"));
    return result;
}

void JsContext::onWebMessage(const QString &msgType, const QString &msgText)
{
    if (msgType == QLatin1String("isready")) {
        m_isReady = true;
        if (m_hasPending) {
            m_hasPending = false;
            sendMsgToHtml(QStringLiteral("showContent"), m_pending);
            m_pending.clear();
        }
        if (m_reading) {
            // The page (re)loaded while asked; ask it again.
            sendMsgToHtml(QStringLiteral("getContent"), QString());
            return;
        }
        stopWait();
    } else if (msgType == QLatin1String("content")) {
        // Only the answer of a running read counts.
        if (!m_reading || m_answered)
            return;
        m_content = msgText;
        m_answered = true;
        stopWait();
    } else if (msgType == QLatin1String("image")) {
        chooseImage();
    }
}

bool JsContext::wait(int milliseconds)
{
    if (m_waitLoop)
        return false;
    // Our own page on the web channel, bounded; not a request. Callers check themselves after it.
    // The loop lives on the stack, so deleting the bridge meanwhile cannot take it away.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, [&loop] { loop.exit(0); });
    QPointer<JsContext> self(this);
    m_waitLoop = &loop;
    timer.start(milliseconds);
    const bool ended = loop.exec() == 1;
    if (self)
        m_waitLoop = nullptr;
    return ended;
}

void JsContext::stopWait()
{
    if (m_waitLoop)
        m_waitLoop->exit(1);
}

void JsContext::chooseImage()
{
    // The picker runs its own modal loop; a second request meanwhile is not stacked on it.
    if (m_choosing)
        return;
    m_choosing = true;
    QPointer<JsContext> self(this);
    QString url;
    BasicWindow::execAndRead(
        new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhoto"), nullptr),
        0,
        [&url](CommodityChoosePhoto *picker, int result) {
            if (result == 1)
                url = picker->getPhotoUrl();
        });
    if (!self)
        return;
    m_choosing = false;
    const QString element = imageElement(url);
    if (!element.isEmpty())
        sendMsgToHtml(QStringLiteral("insertImage"), element);
}

QString JsContext::imageElement(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    QString src = parsed.toString(QUrl::FullyEncoded).toHtmlEscaped();
    src.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return QStringLiteral("<img src='") + src + QStringLiteral("' alt='' />");
}
