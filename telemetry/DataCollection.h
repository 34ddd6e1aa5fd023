#ifndef DATACOLLECTION_H
#define DATACOLLECTION_H

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class InsertAppLoadInfo;
class dataCollectionMap;

// The usage-event builder. Every page's report ends here: the event is formed in memory and
// dropped; nothing is stored, logged or sent by this program. The entry points keep the argument
// lists their callers use.
class DataCollection : public QObject
{
    Q_OBJECT
public:
    static DataCollection *getInstance();
    ~DataCollection() override;

    // The click of an element of the code tables (the byte array is not used).
    void collectData(const QString &code, const QByteArray &extra);
    // The click of a six-field table row.
    void collectData(const QStringList &row);
    // A field map with its event type; type 5 (login information) also feeds the daily timer.
    void collectData(const QMap<QString, QString> &data, int type);
    void clickColl(const QString &code, const QByteArray &extra);

    void collectWebData(const QString &text, int type);
    void collectWebData(const QJsonObject &object, int type);
    bool sendData(const QJsonObject &object, int type);
    bool sendData(const QString &text, int type);
    QByteArray evalStr(const QString &text);
    void initLoginInfoSdk(const QString &text);

    const dataCollectionMap *codeTables() const { return codeMap; }
    // The day's login information; null until the first login was reported.
    InsertAppLoadInfo *appLoadInfo() const { return loadInfo; }
    // The last event formed, kept in memory only so its shape can be checked.
    QJsonObject lastEvent() const { return m_lastEvent; }
    int lastEventType() const { return m_lastEventType; }

private:
    explicit DataCollection(QObject *parent = nullptr);
    void initSdk();

    static DataCollection *data_collection;

    dataCollectionMap *codeMap = nullptr;
    InsertAppLoadInfo *loadInfo = nullptr;
    QJsonObject m_lastEvent;
    int m_lastEventType = -1;
};

#endif // DATACOLLECTION_H
