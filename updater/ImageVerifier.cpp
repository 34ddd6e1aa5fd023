#include "ImageVerifier.h"

#include "net/ServerHosts.h"

#include <QDebug>
#include <QHostAddress>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace Updater {

namespace {

// The release key; images are signed with
//   openssl pkeyutl -sign -rawin -inkey release.pem -in image.zip -out image.zip.sig
const char kReleaseKey[] = "-----BEGIN PUBLIC KEY-----\n"
                           "MCowBQYDK2VwAyEAiGO/uzX/lYGnC4tag107BinAU+Z0KjSkzt8O3TLo/TM=\n"
                           "-----END PUBLIC KEY-----\n";

// The fake marketplace signs with this key's private half; it is only trusted while every
// server address points at this machine.
const char kLoopbackTestKey[] = "-----BEGIN PUBLIC KEY-----\n"
                                "MCowBQYDK2VwAyEA108V1JoQeFb/PIvtpoOmvb+rj69m5tPVrQsj3FjorWo=\n"
                                "-----END PUBLIC KEY-----\n";

bool loopbackOverride()
{
    const QString origin = ServerHosts::overrideOrigin();
    if (origin.isEmpty())
        return false;
    const QString host = QUrl(origin).host();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

int portOf(const QUrl &url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace

bool ImageVerifier::isAllowedUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https") && ServerHosts::isOwnHost(url.host()))
        return true;
    const QString override = ServerHosts::overrideOrigin();
    if (override.isEmpty())
        return false;
    const QUrl origin(override);
    return url.scheme() == origin.scheme() && url.host() == origin.host()
        && portOf(url) == portOf(origin);
}

QUrl ImageVerifier::signatureUrl(const QUrl &imageUrl)
{
    QUrl signature(imageUrl);
    signature.setPath(imageUrl.path() + QStringLiteral(".sig"));
    signature.setFragment(QString());
    return signature;
}

QByteArray ImageVerifier::publisherKey()
{
    return QByteArray(loopbackOverride() ? kLoopbackTestKey : kReleaseKey);
}

bool ImageVerifier::verify(const QByteArray &image,
                           const QByteArray &signature,
                           const QByteArray &publicKeyPem)
{
    if (image.isEmpty() || signature.isEmpty())
        return false;
    BIO *bio = BIO_new_mem_buf(publicKeyPem.constData(), publicKeyPem.size());
    EVP_PKEY *key = bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key)
        return false;
    bool valid = false;
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1) {
        valid = EVP_DigestVerify(context,
                                 reinterpret_cast<const unsigned char *>(signature.constData()),
                                 size_t(signature.size()),
                                 reinterpret_cast<const unsigned char *>(image.constData()),
                                 size_t(image.size()))
            == 1;
    }
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return valid;
}

bool ImageVerifier::verifyImage(const QByteArray &image, const QByteArray &signature)
{
    return verify(image, signature, publisherKey());
}

} // namespace Updater
