#ifndef MARKETROUTES_H
#define MARKETROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QMutex>
#include <QString>

class FakeMarket;

// The default answers of the marketplace: router methods and contract endpoints, built from
// the demo shop; the login road is LoginRoutes. Tests override single paths with FakeMarket's
// handlers and scripts.
class MarketRoutes
{
public:
    explicit MarketRoutes(FakeMarket &market);

    void install();

    static const QString secretKeyPath;
    static const QString installFlagPath;
    static const QString exceptionUploadPath;
    static const QString orderRelationPath;
    static const QString categoryPath;
    static const QString preValidatePath;
    static const QString authConfirmPath;
    static const QString uploadExcelPath;
    static const QString uploadImagePath;

    // "md5(base64(appId + custCodeSeller + itemCode))" in lower-case hex.
    static QString preValidateSignature(const QString &appId,
                                        const QString &custCodeSeller,
                                        const QString &itemCode);

    // The apps the demo shop bought: two in use, one expired.
    static QJsonArray boughtApps(const FakeMarket &market);

private:
    void installRouter();
    void installContracts();
    void installFiles();

    FakeReply shopInfo() const;
    FakeReply userMenu() const;
    FakeReply commissions() const;
    FakeReply announcements(const QJsonObject &params) const;
    FakeReply messageTypes() const;
    FakeReply messages(const QJsonObject &params) const;
    FakeReply preValidate(const FakeRequest &request);
    FakeReply authConfirm(const FakeRequest &request) const;
    FakeReply exceptionUpload(const FakeRequest &request) const;
    FakeReply uploadExcel(const FakeRequest &request);
    FakeReply uploadImage(const FakeRequest &request);
    FakeReply image(const FakeRequest &request) const;
    QJsonArray apps() const;
    QJsonArray messageList(const QString &code) const;

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    int m_nextFile = 1;
    QHash<QString, QPair<QByteArray, QByteArray>> m_images; // path -> type, bytes
    QHash<QString, QJsonObject> m_grants; // clientIdValKey -> app
};

#endif // MARKETROUTES_H
