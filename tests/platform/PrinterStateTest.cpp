/*
 * Checks what PrinterAccess::queueState reports against a fake IPP scheduler running inside the
 * test process. For each data row the test builds four queues, starts FakeScheduler on a port the
 * kernel picks, points libcups at it and compares the two flags and the message. On the
 * scheduler's thread, serve accepts a connection, answerOne reads a request from it, and answer
 * turns the matching QueueAnswer into an IPP response. Buffer lets the libcups IPP coder work in
 * memory, apart from the HTTP text around it. The server has to be set before the query and reset
 * before the scheduler is destroyed.
 */
#include "platform/PrinterAccess.h"
#include "tests/support/TestSupport.h"

#include <QScopeGuard>
#include <QTest>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// What a queue of the fake scheduler answers to Get-Printer-Attributes.
struct QueueAnswer
{
    // The defaults describe a healthy queue, so a test sets just the fields in which its queue
    // differs; "none" is the IPP keyword for having no reason to report.
    bool accepting = true;
    int state = IPP_PSTATE_IDLE;
    std::string message;
    std::vector<std::string> reasons {"none"};
};

struct Buffer
{
    std::string bytes;
    // Offset of the next unread byte. It never passes bytes.size(), which keeps the unsigned
    // subtraction in readBuffer from wrapping.
    size_t read = 0;
};

// Read callback for ippReadIO. With 10 bytes held, 8 already read and 4 wanted, it copies 2 and
// returns 2; at the end of the data it returns 0.
ssize_t readBuffer(void *context, ipp_uchar_t *data, size_t wanted)
{
    auto *buffer = static_cast<Buffer *>(context);
    const size_t count = std::min(wanted, buffer->bytes.size() - buffer->read);
    std::memcpy(data, buffer->bytes.data() + buffer->read, count);
    buffer->read += count;
    return ssize_t(count);
}

ssize_t writeBuffer(void *context, ipp_uchar_t *data, size_t count)
{
    static_cast<Buffer *>(context)->bytes.append(reinterpret_cast<const char *>(data), count);
    return ssize_t(count);
}

// A scheduler on 127.0.0.1 that speaks IPP over HTTP, one connection at a time on a thread of
// its own (libcups asks it synchronously from the test's thread). Its queues are the map's.
class FakeScheduler
{
public:
    explicit FakeScheduler(std::map<std::string, QueueAnswer> queues)
        : m_queues(std::move(queues))
    {
        // The address keeps port 0, so the kernel picks a free port and getsockname writes it back
        // for port(). On failure m_port stays 0 and no thread starts, which the test sees by
        // checking the port.
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(m_listener, 4) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeScheduler()
    {
        // Set before the shutdown, which makes the accept waiting in serve fail; the thread then
        // ends and can be joined.
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // Not joinable when the constructor returned early, and joining such a thread would throw.
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            // HTTP connections persist, so one client may send several requests; the loop ends
            // when it closes or a transfer fails.
            while (answerOne(client)) { }
            ::close(client);
        }
    }

    // One HTTP request and its answer; false when the client is done.
    bool answerOne(int client)
    {
        std::string data;
        size_t headerEnd = std::string::npos;
        char chunk[4096];
        // TCP keeps no message borders: the header may come in pieces, and the last piece may
        // already hold the start of the body.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            data.append(chunk, size_t(got));
        }
        std::string headers = data.substr(0, headerEnd);
        // HTTP header names are case-insensitive, so lowering them lets the plain searches below
        // match any spelling.
        for (char &c : headers)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        const size_t lengthAt = headers.find("content-length:");
        const size_t length
            = lengthAt == std::string::npos ? 0 : size_t(std::stoul(headers.substr(lengthAt + 15)));
        // A client that sends this header may hold its body back until it gets the interim answer,
        // so that has to go out before the body is awaited.
        if (headers.find("expect: 100-continue") != std::string::npos) {
            const char goOn[] = "HTTP/1.1 100 Continue\r\n\r\n";
            ::send(client, goOn, sizeof goOn - 1, MSG_NOSIGNAL);
        }
        // Starts with the body bytes that arrived together with the header; 4 is the length of the
        // blank-line mark.
        Buffer body {data.substr(headerEnd + 4), 0};
        while (body.bytes.size() < length) {
            const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0)
                return false;
            body.bytes.append(chunk, size_t(got));
        }
        ipp_t *request = ippNew();
        ippReadIO(&body, readBuffer, 1, nullptr, request);
        const std::string reply = answer(request);
        ippDelete(request);
        // The HTTP status is 200 even for an unknown queue, because IPP carries its own status
        // inside the body.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\n"
                                 "Content-Length: "
            + std::to_string(reply.size()) + "\r\n\r\n";
        const std::string whole = head + reply;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test program. A short send counts as the end of the client.
        return ::send(client, whole.data(), whole.size(), MSG_NOSIGNAL) == ssize_t(whole.size());
    }

    // Builds the encoded IPP reply. ippNewResponse takes over the request's id, by which the
    // client matches the answer to its question.
    std::string answer(ipp_t *request) const
    {
        ipp_t *response = ippNewResponse(request);
        const char *uri
            = ippGetString(ippFindAttribute(request, "printer-uri", IPP_TAG_URI), 0, nullptr);
        const std::string path = uri ? uri : "";
        const size_t at = path.find("/printers/");
        const std::string name = at == std::string::npos ? std::string() : path.substr(at + 10);
        const auto queue = m_queues.find(name);
        if (queue == m_queues.end()) {
            ippSetStatusCode(response, IPP_STATUS_ERROR_NOT_FOUND);
        } else {
            const QueueAnswer &q = queue->second;
            ippAddBoolean(response, IPP_TAG_PRINTER, "printer-is-accepting-jobs", q.accepting);
            ippAddInteger(response, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", q.state);
            ippAddString(response,
                         IPP_TAG_PRINTER,
                         IPP_TAG_TEXT,
                         "printer-state-message",
                         nullptr,
                         q.message.c_str());
            // Holds borrowed pointers into q.reasons, valid because the map is not changed while
            // the scheduler runs.
            std::vector<const char *> reasons;
            for (const std::string &reason : q.reasons)
                reasons.push_back(reason.c_str());
            ippAddStrings(response,
                          IPP_TAG_PRINTER,
                          IPP_TAG_KEYWORD,
                          "printer-state-reasons",
                          int(reasons.size()),
                          nullptr,
                          reasons.data());
        }
        Buffer out;
        ippWriteIO(&out, writeBuffer, 1, nullptr, response);
        ippDelete(response);
        return out.bytes;
    }

    // Filled before the thread starts and only read afterwards, so it needs no lock.
    std::map<std::string, QueueAnswer> m_queues;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
};

} // namespace

// The queue's state as the scheduler tells it over IPP, with its own words on why it is stopped
// or refuses jobs.
class PrinterStateTest : public QObject
{
    Q_OBJECT
private slots:
    void queueStateCarriesTheSchedulersReason_data();
    void queueStateCarriesTheSchedulersReason();
};

// The rows name queues that the test function builds; "removed" is deliberately not among them.
void PrinterStateTest::queueStateCarriesTheSchedulersReason_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("accepting");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QString>("message");
    // This queue also reports the reason "paused", so the row shows that the message wins over the
    // reasons.
    QTest::newRow("stopped, with its reason") << "jammed" << true << true << "卡纸 paper jam";
    QTest::newRow("refusing, with its reason") << "refusing" << false << false << "维护中";
    // The queue has no message and gives "paused" and "media-jam"; the expected text is the
    // specific reason alone.
    QTest::newRow("stopped, reasons only") << "reasons" << true << true << "media-jam";
    QTest::newRow("idle") << "idle" << true << false << "";
    // The scheduler answers not-found here, which must come out as neither accepting nor stopped,
    // with the text for a missing queue.
    QTest::newRow("removed") << "removed" << false << false
                             << PrinterAccess::missingQueueText(QStringLiteral("removed"));
}

void PrinterStateTest::queueStateCarriesTheSchedulersReason()
{
    QFETCH(QString, queue);
    QFETCH(bool, accepting);
    QFETCH(bool, stopped);
    QFETCH(QString, message);
    QueueAnswer jammed;
    jammed.state = IPP_PSTATE_STOPPED;
    jammed.message = "卡纸 paper jam";
    jammed.reasons = {"paused"};
    QueueAnswer refusing;
    refusing.accepting = false;
    refusing.message = "维护中";
    QueueAnswer reasons;
    reasons.state = IPP_PSTATE_STOPPED;
    reasons.reasons = {"paused", "media-jam"};
    FakeScheduler scheduler(
        {{"jammed", jammed}, {"refusing", refusing}, {"reasons", reasons}, {"idle", {}}});
    QVERIFY(scheduler.port() > 0);
    // libcups keeps this setting per thread, so it has to be made on the thread that asks for the
    // state.
    cupsSetServer(QByteArray("127.0.0.1:" + QByteArray::number(scheduler.port())).constData());
    // Declared after the scheduler and so run before its destructor: resetting the server makes
    // libcups close a connection it still caches, on which the scheduler's thread could otherwise
    // wait while being joined.
    const auto back = qScopeGuard([] { cupsSetServer(nullptr); });
    const PrintQueueState state = PrinterAccess::queueState(queue);
    QCOMPARE(state.accepting, accepting);
    QCOMPARE(state.stopped, stopped);
    QCOMPARE(state.message, message);
}

TORAVI_TEST_CLASS(PrinterStateTest)
#include "PrinterStateTest.moc"
