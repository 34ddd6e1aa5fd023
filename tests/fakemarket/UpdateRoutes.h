#ifndef UPDATEROUTES_H
#define UPDATEROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

class FakeMarket;

// Installer downloads for the updater, below "/update/". Each road serves the same image (a
// zip set by the test) in its own way, with its detached signature at the image path + ".sig".
class UpdateRoutes
{
public:
    enum Road {
        WithLength, // Content-Length announced
        Chunked, // chunked, no length
        Missing, // 404
        RelativeRedirect, // 302 to a relative location on this server
        ForeignRedirect, // 302 page pointing at a host that is not the platform's
        Stall, // the answer never comes (until the fake stops)
        Slow, // the image trickles out in small pieces
        BadSignature, // the signature is of other bytes
        Endless, // the image again and again, without a length and without an end
        Cut, // Content-Length announced, the connection closes halfway
    };

    explicit UpdateRoutes(FakeMarket &market);
    void install();

    // GET with "version" (and optionally "force", "desc", "catalog_url", "updateurl",
    // "ftp_url") makes the version query offer that; without "version" it answers no-result.
    // "offer" instead takes the whole offer as a JSON object, served as it is (values of any
    // type); a text that is no JSON object is refused with 400.
    static const QString versionControlPath;

    static QString imagePath(Road road);
    static QString signaturePath(Road road) { return imagePath(road) + QStringLiteral(".sig"); }

    // Signs the image with the fake's test key; an empty image makes every road a 404.
    void setImage(const QByteArray &zip);
    QByteArray image() const;
    QByteArray signature() const;
    // Piece size and pause of the slow road.
    void setSlowStream(int bytes, int pauseMs);
    static QByteArray sign(const QByteArray &data);

private:
    FakeReply versionControl(const FakeRequest &request);
    FakeReply reply(const FakeRequest &request) const;

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    QByteArray m_image;
    QByteArray m_signature;
    int m_slowBytes = 4096;
    int m_slowPauseMs = 50;
};

#endif // UPDATEROUTES_H
