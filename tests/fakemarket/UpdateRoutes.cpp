#include "UpdateRoutes.h"

#include "FakeMarket.h"

#include "LoginRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace {

const QString kPrefix = QStringLiteral("/update/");
const char *const kRoads[] = {
    "length", "chunked", "missing", "moved", "away", "stall", "slow", "badsig", "endless", "cut"};

// The updater trusts this key's public half only while its servers point at this machine.
const char kTestKey[] = "-----BEGIN PRIVATE KEY-----\n"
                        "MC4CAQAwBQYDK2VwBCIEIAjOLlUSrljQo0qSThy5x/3hv9e3CtfSBZmNCva2dUBZ\n"
                        "-----END PRIVATE KEY-----\n";

const QByteArray kZipType = "application/zip";

} // namespace

const QString UpdateRoutes::versionControlPath = QStringLiteral("/fakecontrol/version");

UpdateRoutes::UpdateRoutes(FakeMarket &market)
    : m_market(market)
{ }

QString UpdateRoutes::imagePath(Road road)
{
    return kPrefix + QString::fromLatin1(kRoads[road]) + QStringLiteral("/ToraviAssist.zip");
}

void UpdateRoutes::install()
{
    m_market.setPrefixHandler(
        "GET", kPrefix, [this](const FakeRequest &request) { return reply(request); });
    m_market.setHandler("GET", versionControlPath, [this](const FakeRequest &request) {
        return versionControl(request);
    });
}

FakeReply UpdateRoutes::versionControl(const FakeRequest &request)
{
    QJsonObject offer;
    if (request.hasQuery(QStringLiteral("offer"))) {
        QJsonParseError error;
        const QJsonDocument document
            = QJsonDocument::fromJson(request.queryValue(QStringLiteral("offer")).toUtf8(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return FakeReply::json(QJsonObject {{QStringLiteral("error"), QStringLiteral("offer")}},
                                   400);
        m_market.login().setVersionOffer(document.object());
        return FakeReply::json(QJsonObject {{QStringLiteral("offer"), document.object()}});
    }
    const QString version = request.queryValue(QStringLiteral("version"));
    if (!version.isEmpty()) {
        offer.insert(QStringLiteral("version"), version);
        for (const char *key : {"desc", "catalog_url", "updateurl", "ftp_url"}) {
            const QString name = QString::fromLatin1(key);
            if (request.query.contains(name))
                offer.insert(name, request.queryValue(name));
        }
        // A missing "force" leaves the key out, as servers do for unforced offers.
        const QString force = request.queryValue(QStringLiteral("force"));
        if (!force.isEmpty())
            offer.insert(QStringLiteral("isForceupdate"), force == QLatin1String("1"));
    }
    m_market.login().setVersionOffer(offer);
    return FakeReply::json(QJsonObject {{QStringLiteral("offer"), offer}});
}

QByteArray UpdateRoutes::sign(const QByteArray &data)
{
    BIO *bio = BIO_new_mem_buf(kTestKey, -1);
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    QByteArray signature;
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    size_t length = 0;
    if (key && context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key) == 1
        && EVP_DigestSign(context,
                          nullptr,
                          &length,
                          reinterpret_cast<const unsigned char *>(data.constData()),
                          size_t(data.size()))
            == 1) {
        signature.resize(int(length));
        if (EVP_DigestSign(context,
                           reinterpret_cast<unsigned char *>(signature.data()),
                           &length,
                           reinterpret_cast<const unsigned char *>(data.constData()),
                           size_t(data.size()))
            != 1)
            signature.clear();
    }
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return signature;
}

void UpdateRoutes::setImage(const QByteArray &zip)
{
    const QByteArray signature = zip.isEmpty() ? QByteArray() : sign(zip);
    QMutexLocker lock(&m_mutex);
    m_image = zip;
    m_signature = signature;
}

QByteArray UpdateRoutes::image() const
{
    QMutexLocker lock(&m_mutex);
    return m_image;
}

QByteArray UpdateRoutes::signature() const
{
    QMutexLocker lock(&m_mutex);
    return m_signature;
}

void UpdateRoutes::setSlowStream(int bytes, int pauseMs)
{
    QMutexLocker lock(&m_mutex);
    m_slowBytes = bytes;
    m_slowPauseMs = pauseMs;
}

FakeReply UpdateRoutes::reply(const FakeRequest &request) const
{
    QMutexLocker lock(&m_mutex);
    QString path = request.path;
    const bool wantsSignature = path.endsWith(QLatin1String(".sig"));
    if (wantsSignature)
        path.chop(4);
    int road = -1;
    for (int i = 0; i <= Cut; ++i) {
        if (path == imagePath(Road(i)))
            road = i;
    }
    if (road < 0 || road == Missing || m_image.isEmpty())
        return FakeReply::httpStatus(404, "no such installer\n");
    QByteArray body = wantsSignature ? m_signature : m_image;
    if (wantsSignature && road == BadSignature)
        body = sign(m_image + "tampered");
    FakeReply answer
        = FakeReply::raw(body, wantsSignature ? QByteArray("application/octet-stream") : kZipType);
    switch (Road(road)) {
    case RelativeRedirect: {
        // Relative on purpose: the client resolves it against the address it asked.
        const QString target = QStringLiteral("../length/ToraviAssist.zip")
            + (wantsSignature ? QStringLiteral(".sig") : QString());
        FakeReply moved = FakeReply::httpStatus(302, "<html><body>moved</body></html>");
        moved.contentType = "text/html";
        return moved.withHeader("Location", target.toUtf8());
    }
    case ForeignRedirect: {
        FakeReply away = FakeReply::httpStatus(302, "<html><body>see the mirror</body></html>");
        away.contentType = "text/html";
        return away.withHeader("Location", "https://mirror.elsewhere.example/ToraviAssist.zip");
    }
    case Stall:
        // The head goes out, then nothing more until the fake stops.
        answer.chunkBytes = body.size();
        answer.chunkDelayMs = 10 * 60 * 1000;
        return answer;
    case Slow:
        if (!wantsSignature) {
            answer.chunkBytes = m_slowBytes;
            answer.chunkDelayMs = m_slowPauseMs;
        }
        return answer;
    case Chunked:
        answer.chunked = true;
        answer.chunkBytes = 16 * 1024;
        return answer;
    case Endless:
        if (!wantsSignature)
            return FakeReply::endlessBody(body, kZipType);
        return answer;
    case Cut:
        if (!wantsSignature) {
            answer.chunkBytes = qMax(1, int(body.size() / 4));
            answer.cutAfterBytes = body.size() / 2;
        }
        return answer;
    default:
        return answer;
    }
}
