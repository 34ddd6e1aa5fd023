/*
 * Carries JSON messages between the program and its web pages through one shared object.
 * attachChannel gives a page a channel holding its own port, and guardPage checks, on attaching
 * and again on each load start or address change, whether the page may have that channel and the
 * client script. Incoming messages pass through dispatch, which picks a handler by the origin
 * field and keeps the sending port in m_current, so that sendMsgToHtml can answer the same page.
 * With no current port, messages leave by the sendMsg signal instead.
 */
#include "connectWebJs.h"

#include "WebJsPort.h"
#include "app/CommonMethod.h"
#include "im/MireloManagement.h"
#include "telemetry/BurPointDataManager.h"
#include "web/ImageCompress.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {
QMutex s_mutex;
connectWebJs *s_instance = nullptr;

const char kClientScript[] = "toravi-webchannel-client";

QString clientScript()
{
    // Read once, on first use. If the resource cannot be opened, the empty string is kept for the
    // rest of the run and guardPage inserts no script.
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return source;
}

// Restores the port of an outer message when a nested one (a dialog's loop) is done.
class CurrentPort
{
public:
    // m_saved copies the slot before the body overwrites it. If a message from page B arrives
    // while one from page A waits in a dialog, the slot goes from A to B and back to A.
    CurrentPort(QPointer<WebJsPort> &slot, WebJsPort *port)
        : m_slot(slot)
        , m_saved(slot)
    {
        m_slot = port;
    }
    ~CurrentPort() { m_slot = m_saved; }

private:
    QPointer<WebJsPort> &m_slot;
    // A QPointer, so a port destroyed during the nested message comes back as null and not as a
    // dangling pointer.
    QPointer<WebJsPort> m_saved;
};

} // namespace

connectWebJs *connectWebJs::getInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_instance)
        s_instance = new connectWebJs;
    return s_instance;
}

bool connectWebJs::exists()
{
    QMutexLocker locker(&s_mutex);
    return s_instance != nullptr;
}

void connectWebJs::destroy()
{
    QMutexLocker locker(&s_mutex);
    delete s_instance;
    s_instance = nullptr;
}

WebJsPort *connectWebJs::createPort(QWebEnginePage *page, QWebChannel *channel, bool dataPage)
{
    return new WebJsPort(page, dataPage, channel);
}

QWebChannel *connectWebJs::attachChannel(QWebEnginePage *page, const QString &name, bool dataPage)
{
    auto *channel = new QWebChannel(page);
    channel->registerObject(name, createPort(page, channel, dataPage));
    guardPage(page, channel, page->requestedUrl());
    // The channel is the context object of both connections, so they end with it and the captured
    // pointer is not used afterwards.
    connect(page, &QWebEnginePage::urlChanged, channel, [page, channel](const QUrl &now) {
        guardPage(page, channel, now);
    });
    connect(page, &QWebEnginePage::loadStarted, channel, [page, channel] {
        guardPage(page, channel, page->requestedUrl());
    });
    return channel;
}

void connectWebJs::guardPage(QWebEnginePage *page, QWebChannel *channel, const QUrl &url)
{
    // Pages over http cannot load the client from qrc: platform pages get it injected.
    const bool trusted = CommonMethod::isPlatformUrl(url);
    QWebEngineScriptCollection &scripts = page->scripts();
    const QList<QWebEngineScript> found = scripts.findScripts(QString::fromLatin1(kClientScript));
    if (!trusted) {
        for (const QWebEngineScript &script : found)
            scripts.remove(script);
        if (page->webChannel())
            page->setWebChannel(nullptr);
        return;
    }
    // The lookup by name keeps repeated calls from inserting the script twice.
    if (found.isEmpty() && !clientScript().isEmpty()) {
        QWebEngineScript script;
        script.setName(QString::fromLatin1(kClientScript));
        script.setSourceCode(clientScript());
        // Runs before the page's own scripts, and in their world, so they find the client already
        // defined.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setRunsOnSubFrames(false);
        scripts.insert(script);
    }
    if (page->webChannel() != channel)
        page->setWebChannel(channel);
}

void connectWebJs::sendMsgToHtml(const QJsonObject &msg)
{
    if (m_current) {
        m_current->deliver(msg);
        return;
    }
    emit sendMsg(msg);
}

void connectWebJs::sendMsgToPort(WebJsPort *port, const QJsonObject &msg)
{
    if (port)
        port->deliver(msg);
    else
        emit sendMsg(msg);
}

void connectWebJs::onWebMessage(const QJsonObject &recvMsg)
{
    dispatch(recvMsg, nullptr);
}

void connectWebJs::dispatch(const QJsonObject &msg, WebJsPort *from)
{
    const CurrentPort current(m_current, from);
    const QString origin = msg.value(QLatin1String("origin")).toString();
    if (origin == QLatin1String("pcHomepageH5")) {
        emit signalHomepageH5Msg(msg);
    } else if (origin == QLatin1String("tradeWeb")) {
        // A missing msgContent or url yields an empty string here, which is still passed on and
        // reported.
        const QString url = msg.value(QLatin1String("msgContent"))
                                .toObject()
                                .value(QLatin1String("url"))
                                .toString();
        MireloManagement::getInstance()->runMirelo(url);
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("NQWY"),
                                                            QStringLiteral("WYMD"),
                                                            QStringLiteral("WY01010001"),
                                                            QStringLiteral("内嵌网页"),
                                                            QJsonObject());
    } else if (origin == QLatin1String("imageCompress")) {
        if (msg.value(QLatin1String("msgType")).toString() != QLatin1String("compress"))
            return;
        // The picker's own loop may hand other messages meanwhile; the answer still goes to
        // the page that asked.
        const QJsonObject answer = ImageCompress::getInstance()->compressImage();
        // An empty answer is dropped, so the page hears nothing back in that case.
        if (!answer.isEmpty())
            sendMsgToHtml(answer);
    }
}
