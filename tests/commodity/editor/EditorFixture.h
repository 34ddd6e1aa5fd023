#ifndef EDITORFIXTURE_H
#define EDITORFIXTURE_H

#include "EditorRoutes.h"
#include "FakeMarket.h"
#include "GoodsRoutes.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <functional>

// The demo account logged in against the fake shop, with helpers for its local goods, the
// toast and the question boxes of the detail editor.
namespace EditorFixture {

FakeMarket &market();
bool loggedIn();
// No local goods, no scripts, no recorded requests.
void reset();

QString account();
// Runs one statement on commidity.db; rows as texts.
QVector<QStringList> sql(const QString &statement, const QVariantList &values = {});
// A local main row of the account; columns by name.
void insertProduct(const QString &code, const QMap<QString, QString> &columns = {});
// A local edit: the current values and the pre-edit copy of the given columns.
void insertEditedProduct(const QString &code,
                         const QMap<QString, QString> &current,
                         const QMap<QString, QString> &before);
void insertChild(const QString &productCode, const QMap<QString, QString> &columns);
// The local main row of a product the fake shop serves, as the list download stores it.
void storeShopProduct(const QString &code);
// A code of the fake shop with or without child SKUs.
QString shopCode(bool withChildren, int skip = 0);

QString toastText();
// Paths of the recorded requests, in order, that start with one of the prefixes.
QStringList requestOrder(const QStringList &prefixes);
// Two sensitive-word checks of a context of their own, answered after one held before: by the
// time both answered, a late answer to the held one has been handed over.
bool twoLaterChecksAnswered();

} // namespace EditorFixture

#endif // EDITORFIXTURE_H
