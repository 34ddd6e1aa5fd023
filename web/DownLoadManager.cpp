#include "DownLoadManager.h"

#include "app/CommonUtils.h"
#include "net/BodyLimit.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "net/ServerHosts.h"
#include "webDownloadRecord.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTextCodec>
#include <QTimer>

namespace {

// Bodies of redirects and refusals are read only to be dropped.
constexpr qint64 kMaxDiscardedBytes = 1024 * 1024;

QString failureFor(BodyLimit::Verdict verdict)
{
    switch (verdict) {
    case BodyLimit::Verdict::TooLarge:
        return QStringLiteral("文件过大，已停止下载");
    case BodyLimit::Verdict::OverLong:
        return QStringLiteral("文件大小与服务器所报不符，下载失败");
    case BodyLimit::Verdict::CutShort:
        return QStringLiteral("文件未下载完整，下载失败");
    case BodyLimit::Verdict::Whole:
        break;
    }
    return QString();
}

QString diskFullText()
{
    return QStringLiteral("磁盘空间不足，下载失败，请清理磁盘后重新下载");
}

// "bytes 100-199/200" or "bytes */200": first byte (-1 for "*") and total (-1 when unknown).
bool parseContentRange(const QByteArray &value, qint64 &first, qint64 &total)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-(\\d+)|\\*)/(\\d+|\\*)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(value));
    if (!match.hasMatch())
        return false;
    first = match.captured(1).isEmpty() ? -1 : match.captured(1).toLongLong();
    total = match.captured(3) == QLatin1String("*") ? -1 : match.captured(3).toLongLong();
    return true;
}

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Splits "a=1; b=\"x;y\"" into its parameters, quotes respected.
QList<QPair<QString, QByteArray>> dispositionParameters(const QByteArray &value)
{
    QList<QPair<QString, QByteArray>> parameters;
    int i = value.indexOf(';');
    while (i >= 0 && i < value.size()) {
        ++i;
        while (i < value.size() && (value.at(i) == ' ' || value.at(i) == '\t'))
            ++i;
        const int equals = value.indexOf('=', i);
        const int nextSemicolon = value.indexOf(';', i);
        if (equals < 0 || (nextSemicolon >= 0 && nextSemicolon < equals)) {
            i = nextSemicolon;
            continue;
        }
        const QString name = QString::fromLatin1(value.mid(i, equals - i)).trimmed().toLower();
        i = equals + 1;
        while (i < value.size() && (value.at(i) == ' ' || value.at(i) == '\t'))
            ++i;
        QByteArray text;
        if (i < value.size() && value.at(i) == '"') {
            ++i;
            while (i < value.size() && value.at(i) != '"') {
                if (value.at(i) == '\\' && i + 1 < value.size())
                    ++i;
                text.append(value.at(i));
                ++i;
            }
            i = value.indexOf(';', i);
        } else {
            const int end = value.indexOf(';', i);
            text = value.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end;
        }
        parameters.append({name, text});
    }
    return parameters;
}

QString extendedValue(const QByteArray &value)
{
    // charset'language'percent-encoded
    const int first = value.indexOf('\'');
    const int second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0)
        return QString();
    const QByteArray charset = value.left(first).trimmed().toLower();
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    if (charset == "utf-8")
        return QString::fromUtf8(bytes);
    if (charset == "iso-8859-1")
        return QString::fromLatin1(bytes);
    QTextCodec *codec = QTextCodec::codecForName(charset);
    return codec ? codec->toUnicode(bytes) : QString();
}

QString usableName(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    for (const QChar c : qAsConst(name)) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return QString();
    }
    return name;
}

} // namespace

DownLoadManager::DownLoadManager(QObject *parent)
    : QObject(parent)
    , m_jar(new NetworkCookie(this))
{ }

void DownLoadManager::setDownloadInfo(QUrl url, QString filePath, bool nameFromReply)
{
    m_url = url;
    m_filePath = filePath;
    m_nameFromReply = nameFromReply;
}

QString DownLoadManager::getDownloadUrl()
{
    return m_url.toString();
}

QString DownLoadManager::logUrl(const QUrl &url)
{
    // Download addresses may carry tokens in their query.
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

void DownLoadManager::startDownload()
{
    m_startCount = 0;
    m_restarted = false;
    m_failure.clear();
    startRequest();
}

void DownLoadManager::startRequest()
{
    auto *manager = new LimitedAccessManager(this);
    if (m_jar->getCookies().isEmpty())
        m_jar->setCookies(NetWorkProc::getInstance()->getFormatCookie());
    manager->setCookieJar(m_jar);
    m_jar->setParent(this); // the jar outlives every manager

    QNetworkRequest request(m_url);
    request.setMaximumRedirectsAllowed(MaxRequests);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::AutoVerifyPeer);
    ssl.setProtocol(QSsl::SecureProtocols);
    request.setSslConfiguration(ssl);

    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(m_filePath + QStringLiteral(".download"));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qDebug().noquote() << "---startDownload--- cannot open" << m_file.fileName();
        QTimer::singleShot(0, this, [this] { emit signalDownloadFinished(false); });
        return;
    }
    // A name still to come from the reply means no partial file of it can exist yet.
    if (m_nameFromReply)
        m_file.resize(0);
    m_offset = m_file.size();
    qDebug().noquote() << "---startDownload---" << m_offset << logUrl(m_url);
    if (m_offset > 0)
        request.setRawHeader("Range", QByteArray("bytes=") + QByteArray::number(m_offset) + '-');

    m_answer = Answer::Undecided;
    m_restartWanted = false;
    m_lastReceived = 0;
    m_total = 0;
    // Its limits follow once the head tells what the body is (decide). Its speed and a cancel
    // are on screen: only the request layer's low-speed rule ends it, a stall as well.
    BodyLimit::setCap(request, -1);
    RequestTimeLimit::markWatched(request);
    m_reply = manager->get(request);
    // Written to the file as it arrives.
    BodyLimit::readInChunks(m_reply);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &DownLoadManager::onDownloadProgress);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownLoadManager::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownLoadManager::onFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &DownLoadManager::onError);
    m_clock.restart();
    ++m_startCount;
}

void DownLoadManager::decide()
{
    if (!m_reply || m_answer != Answer::Undecided)
        return;
    const QVariant statusValue = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusValue.isValid())
        return; // no head yet
    const int status = statusValue.toInt();
    m_answer = Answer::Discard;
    if (status == 206) {
        qint64 first = -1;
        qint64 total = -1;
        if (parseContentRange(m_reply->rawHeader("Content-Range"), first, total)
            && first == m_offset) {
            m_answer = Answer::Write;
            m_total = total > 0 ? total : 0;
        } else {
            // A range that does not continue the file would corrupt it.
            m_restartWanted = true;
        }
    } else if (status == 200) {
        if (m_offset > 0) {
            // The server sends the whole file: start it over.
            m_file.resize(0);
            m_offset = 0;
        }
        m_answer = Answer::Write;
        m_total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    }
    if (m_answer == Answer::Write) {
        // The file's declared length bounds it as it arrives; one without a length is bounded
        // by what a download may be.
        const qint64 length = m_total > 0 ? m_total - m_offset : -1;
        BodyLimit::watch(m_reply, length >= 0 ? -1 : MaxUndeclaredBytes, length);
    } else {
        BodyLimit::watch(m_reply, kMaxDiscardedBytes);
    }
    if (m_answer == Answer::Write && m_nameFromReply)
        setRecordInfo();
}

void DownLoadManager::onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // The body limit may have ended the reply during this very notice.
    if (!m_reply)
        return;
    decide();
    if (m_answer != Answer::Write)
        return;
    if (m_total <= 0 && bytesTotal > 0)
        m_total = bytesTotal + m_offset;
    const qint64 done = bytesReceived + m_offset;
    const int percentage = m_total > 0 ? int(done * 100 / m_total) : 0;
    const qint64 elapsed = m_clock.elapsed();
    const qint64 speed = elapsed > 0 ? (bytesReceived - m_lastReceived) * 1000 / elapsed : 0;
    emit signalDownloadProcess(speed, m_total > 0 ? m_total - done : 0, percentage);
    m_clock.restart();
    m_lastReceived = bytesReceived;
}

void DownLoadManager::onReadyRead()
{
    if (!m_reply)
        return;
    decide();
    // Its limits, set as the head is judged, may have ended it.
    if (!m_reply)
        return;
    if (m_answer != Answer::Write) {
        m_reply->readAll(); // bodies of redirects and refusals are not the file
        return;
    }
    const QByteArray bytes = m_reply->readAll();
    if (m_file.write(bytes) != bytes.size()) {
        giveUp(diskFullText());
        return;
    }
    qDebug().noquote() << "---onReadyRead---" << m_file.size();
}

void DownLoadManager::setRecordInfo()
{
    if (m_file.isOpen()) {
        m_file.close();
        m_file.remove();
    }
    m_nameFromReply = false;
    qint64 size = m_total;
    if (size <= 0 && m_reply)
        size = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const QString name
        = m_reply ? dispositionFileName(m_reply->rawHeader("Content-Disposition")) : QString();
    webDownloadRecord *record = webDownloadRecord::getInstance();
    if (!name.isEmpty()) {
        QString fileName = name;
        const QString candidate = record->getAvailableFilePath(fileName);
        const QString folder
            = QDir::cleanPath(QDir(CommonUtils::getDownloadDirpath()).absolutePath());
        if (QDir::cleanPath(QFileInfo(candidate).absolutePath()) == folder)
            m_filePath = candidate;
    }
    record->updateDownloadFileInfo(objectName(), m_filePath, size);
    m_file.setFileName(m_filePath + QStringLiteral(".download"));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
        qDebug().noquote() << "---setRecordInfo--- cannot open" << m_file.fileName();
}

QString DownLoadManager::getCorrectUnicode(const QByteArray &bytes)
{
    if (bytes.isNull())
        return QString();
    QByteArray text = bytes;
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    QTextCodec::ConverterState state;
    const QString utf8
        = QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return utf8;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    return gbk ? gbk->toUnicode(text) : utf8;
}

QString DownLoadManager::dispositionFileName(const QByteArray &value)
{
    QString extended;
    QString plain;
    for (const auto &parameter : dispositionParameters(value)) {
        if (parameter.first == QLatin1String("filename*") && extended.isEmpty())
            extended = extendedValue(parameter.second);
        else if (parameter.first == QLatin1String("filename") && plain.isEmpty())
            plain = getCorrectUnicode(parameter.second);
    }
    const QString fromExtended = usableName(extended);
    return fromExtended.isEmpty() ? usableName(plain) : fromExtended;
}

bool DownLoadManager::redirectAllowed(const QUrl &target) const
{
    if (!target.isValid() || target.host().isEmpty())
        return false;
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    // Without login cookies any web address may be followed; with them only the loopback
    // test server may be plain http.
    if (m_jar->getCookies().isEmpty())
        return true;
    return ServerHosts::overrideActive()
        && QUrl(ServerHosts::overrideOrigin()).scheme() == QLatin1String("http")
        && isLoopback(target.host());
}

bool DownLoadManager::restartFromZero()
{
    if (m_restarted)
        return false;
    m_restarted = true;
    if (m_file.isOpen())
        m_file.close();
    QFile::resize(m_filePath + QStringLiteral(".download"), 0);
    startRequest();
    return true;
}

void DownLoadManager::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    decide();
    const BodyLimit::Verdict body = BodyLimit::verdict(reply);
    if (body != BodyLimit::Verdict::Whole) {
        giveUp(failureFor(body));
        return;
    }
    if (m_answer == Answer::Write) {
        const QByteArray bytes = reply->readAll();
        if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
            giveUp(diskFullText());
            return;
        }
    }
    m_file.close();
    const bool networkOk = reply->error() == QNetworkReply::NoError;
    if (!networkOk)
        qDebug().noquote() << "---downloadError---" << reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qDebug().noquote() << "---onFinished---" << status;
    m_reply = nullptr;
    reply->deleteLater();

    if (status == 301 || status == 302) {
        if (m_startCount >= MaxRequests) {
            qDebug().noquote() << "---onFinished--- too many redirects" << logUrl(m_url);
            finish(false);
            return;
        }
        const QUrl target
            = reply->url().resolved(QUrl(QString::fromLatin1(reply->rawHeader("Location"))));
        if (!redirectAllowed(target)) {
            qDebug().noquote() << "---onFinished--- redirect refused" << logUrl(target);
            finish(false);
            return;
        }
        m_url = target;
        startRequest();
        return;
    }
    if (status == 416) {
        qint64 first = -1;
        qint64 total = -1;
        const qint64 have = QFileInfo(m_filePath + QStringLiteral(".download")).size();
        if (parseContentRange(reply->rawHeader("Content-Range"), first, total) && total > 0
            && total == have) {
            finish(true); // the partial file already holds the whole file
            return;
        }
        if (restartFromZero())
            return;
        finish(false);
        return;
    }
    if (m_restartWanted) {
        if (!restartFromZero())
            finish(false);
        return;
    }
    finish(networkOk && m_answer == Answer::Write);
}

void DownLoadManager::giveUp(const QString &text)
{
    qDebug().noquote() << "---giveUp---" << text << logUrl(m_url);
    stopDownload();
    m_failure = text;
    QFile::remove(m_filePath + QStringLiteral(".download"));
    emit signalDownloadFinished(false);
}

void DownLoadManager::finish(bool success)
{
    const bool renamed = renameFile(success);
    emit signalDownloadFinished(success && renamed);
}

bool DownLoadManager::renameFile(bool success)
{
    const QString partial = m_filePath + QStringLiteral(".download");
    if (!success || !QFile::exists(partial))
        return false;
    if (m_file.isOpen())
        m_file.close();
    return QFile::rename(partial, m_filePath);
}

void DownLoadManager::onError(QNetworkReply::NetworkError code)
{
    Q_UNUSED(code)
    // Answers with an HTTP status (404, 416, ...) are judged when they finish.
    if (!m_reply || m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return;
    qDebug().noquote() << "---downloadError---" << m_reply->errorString();
    m_file.close();
    stopDownload();
    emit signalDownloadFinished(false);
}

void DownLoadManager::stopDownload()
{
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    m_file.close();
    m_offset = 0;
    m_lastReceived = 0;
}
