#ifndef UPDATER_IMAGEVERIFIER_H
#define UPDATER_IMAGEVERIFIER_H

#include <QByteArray>
#include <QUrl>

namespace Updater {

// Which addresses the updater downloads from, and whether an image is the publisher's.
class ImageVerifier
{
public:
    // https on a platform host, or the origin of the loopback override (the fake marketplace).
    static bool isAllowedUrl(const QUrl &url);
    // The detached signature lies beside the image: the image's path with ".sig" appended.
    static QUrl signatureUrl(const QUrl &imageUrl);
    // The publisher's Ed25519 public key (PEM); under a loopback override the test key.
    static QByteArray publisherKey();
    static bool
    verify(const QByteArray &image, const QByteArray &signature, const QByteArray &publicKeyPem);
    static bool verifyImage(const QByteArray &image, const QByteArray &signature);
};

} // namespace Updater

#endif // UPDATER_IMAGEVERIFIER_H
