#ifndef EDITORROUTES_H
#define EDITORROUTES_H

#include "FakeReply.h"
#include "FakeRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>

class FakeMarket;

// What the goods detail editor asks: one product's full detail, the sensitive-word check, the
// shop's freight templates and a template's regional rules. Details can be set per product;
// the words the check finds can be changed.
class EditorRoutes
{
public:
    // For manual runs: "touch" (a product code) changes that product on the server, as if it
    // was edited elsewhere; "refuse" (a code, with "reason") has its next upload refused.
    static const QString controlPath;

    explicit EditorRoutes(FakeMarket &market);

    void install();

    // The detail served for a product instead of the one made from the shop's goods.
    void setDetail(const QString &productCode, const QJsonObject &detail);
    void clearDetails();
    // The detail made from the shop's goods, as served when none was set.
    QJsonObject madeDetail(const QString &productCode) const;
    void setSensitiveWords(const QStringList &words);
    void setFreightRules(const QString &templateId, const QJsonArray &rules);
    // Keeps the descriptions of an accepted upload ("introduction" in Base64, "mobileNew"), so
    // the product's next detail shows them.
    void keepDescriptions(const QString &productCode, const QJsonObject &upload);
    void reset();

    static QJsonArray templates();
    static QJsonArray rulesOf(const QString &templateId);

private:
    QJsonArray mobileModules(const QString &productCode) const;
    FakeReply detail(const FakeRequest &request);
    FakeReply sensitive(const FakeRequest &request);
    FakeReply regional(const FakeRequest &request);
    FakeReply control(const FakeRequest &request);

    FakeMarket &m_market;
    mutable QMutex m_mutex;
    QHash<QString, QJsonObject> m_details;
    QHash<QString, QJsonArray> m_rules;
    QHash<QString, QString> m_introductions;
    QHash<QString, QJsonArray> m_mobileModules;
    QStringList m_words;
};

#endif // EDITORROUTES_H
