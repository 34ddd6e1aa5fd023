#include "GetlocalInfo.h"
#include "platform/DesktopMask.h"
#include "platform/DesktopProcess.h"

#include <QDebug>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kPingProgram = QStringLiteral("ping");
// systemd-resolved's cache; without it there is no cache to flush and only the log says so.
const QString kFlushProgram = QStringLiteral("resolvectl");

QString decode(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromLocal8Bit(nul < 0 ? bytes : bytes.left(nul));
}

QStringList zeroRow()
{
    QStringList row;
    for (int i = 0; i < 8; ++i)
        row << QStringLiteral("0");
    return row;
}

} // namespace

GetlocalInfo::GetlocalInfo(QObject *parent)
    : QObject(parent)
    , m_ping(new DesktopProcess(this))
{
    initLocalInfo();
    connect(m_ping,
            qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
            this,
            &GetlocalInfo::onPingFinished);
    connect(m_ping, &QProcess::errorOccurred, this, &GetlocalInfo::onPingError);
    getLocalIp();
}

GetlocalInfo::~GetlocalInfo()
{
    // A result arriving now is neither stored nor reported, and no further ping starts.
    m_ping->disconnect(this);
    if (m_ping->state() != QProcess::NotRunning) {
        m_ping->kill();
        m_ping->waitForFinished(3000);
    }
    m_ping->close();
    if (m_flush) {
        m_flush->disconnect(this);
        m_flush->close();
        delete m_flush;
    }
}

void GetlocalInfo::initLocalInfo()
{
    m_localInfo.clear();
    for (int key = 0; key < 3; ++key)
        m_localInfo.insert(key, QVector<QStringList>(SeriesSize));
}

void GetlocalInfo::initSetting()
{
    initLocalInfo();
    getLocalIp();
}

int GetlocalInfo::getDns()
{
    return 0;
}

void GetlocalInfo::getLocalIp()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString name = iface.humanReadableName();
        if (name.contains(QLatin1String("VMware"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("VirtualBox"), Qt::CaseInsensitive))
            continue;
        const QList<QNetworkAddressEntry> entries = iface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                addresses << entry.ip().toString();
        }
    }
    if (addresses.isEmpty())
        addresses << QStringLiteral("0.0.0.0");
    m_localInfo[1][0] = addresses;
    // Addresses stay out of the log; their number is enough to follow a report.
    qDebug() << "local ip count:" << addresses.size();
}

void GetlocalInfo::setPingList(QStringList &list)
{
    m_pingList = list;
    qDebug() << "GetlocalInfo::setPingList: " << m_pingList;
    startPing();
}

bool GetlocalInfo::acceptableAddress(const QString &address)
{
    return !address.trimmed().isEmpty() && !address.startsWith(QLatin1Char('-'));
}

QStringList GetlocalInfo::pingArguments(const QString &address)
{
    return {QStringLiteral("-c"),
            QStringLiteral("4"),
            QStringLiteral("-w"),
            QStringLiteral("10"),
            QStringLiteral("--"),
            address};
}

void GetlocalInfo::startPing()
{
    if (m_pingIndex == m_pingList.size())
        qDebug() << "GetlocalInfo::startPing: " << m_pingList << m_pingIndex;
    if (m_pingIndex >= m_pingList.size()) {
        m_pingIndex = 0;
        return;
    }
    qDebug() << "startPing,index: " << m_pingIndex << ", size: " << m_pingList.size();
    const QString address = m_pingList.at(m_pingIndex);
    ++m_pingIndex;
    if (!acceptableAddress(address)) {
        // Queued, as a finished ping would be, so the series never recurses.
        QTimer::singleShot(0, this, [this] { skipAddress(QStringLiteral("无效的地址")); });
        return;
    }
    m_ping->setProgram(kPingProgram);
    m_ping->setArguments(pingArguments(address));
    DesktopMask::start(*m_ping);
    qDebug() << "after increase index: " << m_pingIndex << kPingProgram
             << pingArguments(address).join(QLatin1Char(' '));
}

void GetlocalInfo::onPingFinished(int exitCode, QProcess::ExitStatus status)
{
    Q_UNUSED(status)
    qDebug() << "ping_pro->isOpen(): " << m_ping->isOpen() << (exitCode == 0) << exitCode;
    if (m_ping->isOpen())
        pingProcess(decode(m_ping->readAllStandardOutput()), exitCode);
    startPing();
}

void GetlocalInfo::onPingError(QProcess::ProcessError error)
{
    // A ping that never started sends no finished: its row is failed and the series goes on.
    if (error != QProcess::FailedToStart)
        return;
    qDebug() << "ping could not start:" << m_ping->errorString();
    QTimer::singleShot(0, this, [this] { skipAddress(QStringLiteral("无法启动ping")); });
}

void GetlocalInfo::skipAddress(const QString &reason)
{
    const QString address = m_pingList.value(m_pingIndex - 1);
    pingProcess(QStringLiteral("ping %1: %2").arg(address, reason), -1);
    startPing();
}

void GetlocalInfo::pingProcess(QString text, const int &exitCode)
{
    const QStringList row = parsePingOutput(text, exitCode);
    if (m_resultCount < SeriesSize) {
        m_localInfo[2][m_resultCount] = row;
        m_pingTexts << pingResultPro(text);
    }
    ++m_resultCount;
    qDebug() << "(ping_url_num == ping_index): " << int(SeriesSize) << m_resultCount;
    if (m_resultCount >= SeriesSize) {
        m_resultCount = 0;
        emit localInfo(m_localInfo);
        emit pingOriginalText(m_pingTexts);
        m_pingTexts.clear();
    }
}

QStringList GetlocalInfo::parsePingOutput(const QString &text, int exitCode)
{
    static const QRegularExpression header(QStringLiteral("^PING \\S+ \\(([^)]*)\\)"),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression packets(
        QStringLiteral("(\\d+) packets transmitted, (\\d+) (?:packets )?received,.*?"
                       "(\\d+(?:\\.\\d+)?)% packet loss"));
    static const QRegularExpression times(
        QStringLiteral("= ([\\d.]+)/([\\d.]+)/([\\d.]+)(?:/[\\d.]+)? ms"));

    // iputils exits with 1 when some replies were missing and still prints the statistics;
    // 2 and above are errors (unknown host, bad option).
    const QRegularExpressionMatch counts = packets.match(text);
    if ((exitCode != 0 && exitCode != 1) || !counts.hasMatch())
        return zeroRow();
    const QRegularExpressionMatch head = header.match(text);
    const int sent = counts.captured(1).toInt();
    const int received = counts.captured(2).toInt();
    QStringList row;
    row << (head.hasMatch() ? head.captured(1) : QString()) << counts.captured(1)
        << counts.captured(2) << QString::number(qMax(0, sent - received))
        << counts.captured(3) + QLatin1Char('%');
    const QRegularExpressionMatch rtt = times.match(text);
    if (rtt.hasMatch())
        row << rtt.captured(1) << rtt.captured(3) << rtt.captured(2);
    else
        row << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
    return row;
}

QString GetlocalInfo::condensePingOutput(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList kept;
    bool replyKept = false;
    bool statistics = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("---")))
            statistics = true;
        const bool reply = !statistics && line.contains(QLatin1String(" bytes from "));
        if (reply && replyKept)
            continue;
        replyKept = replyKept || reply;
        kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString GetlocalInfo::pingResultPro(QString &text)
{
    return condensePingOutput(text);
}

void GetlocalInfo::freshDns()
{
    qDebug() << "fresh_dns";
    if (m_flush)
        return;
    auto *flush = new DesktopProcess(this);
    m_flush = flush;
    connect(flush, &QProcess::readyRead, this, [flush] {
        qDebug() << "freshDns: " << decode(flush->readAll()).trimmed();
    });
    connect(flush,
            qOverload<int, QProcess::ExitStatus>(&QProcess::finished),
            this,
            [flush](int exitCode, QProcess::ExitStatus status) {
                qDebug() << "fresh_dns finish: " << exitCode << status;
                flush->deleteLater();
            });
    connect(flush, &QProcess::errorOccurred, this, [flush](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qDebug() << "fresh_dns could not start:" << flush->errorString();
        flush->deleteLater();
    });
    flush->setProgram(kFlushProgram);
    flush->setArguments({QStringLiteral("flush-caches")});
    DesktopMask::start(*flush);
}
