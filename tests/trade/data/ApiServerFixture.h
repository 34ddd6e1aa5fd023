#ifndef APISERVERFIXTURE_H
#define APISERVERFIXTURE_H

#include "FakeMarket.h"
#include "OrderRoutes.h"

#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class StoreTransData;
class TransactioApi;

// One fake marketplace for the whole test program, a logged-in demo account with its trans.db
// and the order API wired to it. The order API is process-wide, so every test class shares it.
class ApiServerFixture
{
public:
    static ApiServerFixture &get();

    FakeMarket market;

    TransactioApi *api() const;
    StoreTransData *writer() const;
    QString dbPath() const;
    static QString account();
    // The parameters of an address save of order A1, every value "1": its path is
    // OrderRoutes::saveAddressPath + "1_1_1_1_1_1_1_1_1_1_1_A1_1_1".
    static QMap<QString, QString> addressSaveParams();

    // Empties the four tables, the scripts and the recorded requests.
    void resetStore();
    // The test's own connection to trans.db.
    QSqlDatabase db() const;
    int count(const QString &sql, const QVariantList &values = QVariantList()) const;
    QStringList column(const QString &sql, const QVariantList &values = QVariantList()) const;
    bool exec(const QString &sql, const QVariantList &values = QVariantList()) const;
    // A finished run record that an incremental update continues from.
    void addFinishedRun(const QString &endTime, const QString &settingTime = QString());

    // Runs on the order API's thread and waits for it.
    static void onLogic(const std::function<void()> &work);
    static void onWriter(const std::function<void()> &work);

private:
    ApiServerFixture();
};

#endif // APISERVERFIXTURE_H
