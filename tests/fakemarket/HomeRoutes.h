#ifndef HOMEROUTES_H
#define HOMEROUTES_H

#include <QByteArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>

class FakeMarket;

// The home page's endpoints: module layout and its saving, contact data, merge rules, renewal,
// banner pictures, bought and recommended apps, the web home pages and the H5 data page that
// talks to the program over the web channel.
class HomeRoutes
{
public:
    explicit HomeRoutes(FakeMarket &market);

    void install();
    // Back to the first layout and the default renewal text.
    void reset();

    // The module ids of the added modules, in display order.
    QStringList addedModules() const;
    void setAddedModules(const QStringList &moduleIds);
    // The renewal object of the next replies; an empty object answers without "renewal".
    void setRenewal(const QJsonObject &renewal, bool present = true);

    static const QString layoutPath;
    static const QString savePath;
    static const QString contactPath;
    static const QString mergePath;
    static const QString renewalPath;
    static const QString picturePath;
    // The app lists the home card reads; AppCenterRoutes answers them.
    static const QString boughtAppsPath;
    static const QString recommendAppsPath;
    static const QString dataPagePath;
    static const QString accountCentrePath;
    static const QString tradeCentrePath;
    static QString pictureFilePath(const QString &name); // "/fakehome/img/<name>.png"
    // A notice link signed the way the platform signs them.
    static QString signedNoticeLink(const QString &baseUrl,
                                    const QString &noticeId,
                                    const QString &innerUrl);

private:
    QJsonObject layout() const;
    QJsonObject pictures(const QString &positionCodes) const;
    static QByteArray picture(const QString &name);
    static QByteArray dataPage();

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    QStringList m_added;
    QJsonObject m_renewal;
    bool m_renewalPresent = true;
};

#endif // HOMEROUTES_H
