#include "DataCollection.h"

#include "InsertAppLoadInfo.h"
#include "dataCollectionMap.h"

#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>

DataCollection *DataCollection::data_collection = nullptr;

DataCollection *DataCollection::getInstance()
{
    if (data_collection)
        return data_collection;
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!data_collection)
        data_collection = new DataCollection;
    return data_collection;
}

DataCollection::DataCollection(QObject *parent)
    : QObject(parent)
    , codeMap(new dataCollectionMap)
{
    initSdk();
}

DataCollection::~DataCollection()
{
    delete loadInfo;
    delete codeMap;
}

void DataCollection::initSdk()
{
    // No reporting client exists in this program; the names are only what it would be told.
    const QString appName = QStringLiteral("ToraviPC");
    const QString environment = QStringLiteral("PRD");
    Q_UNUSED(appName)
    Q_UNUSED(environment)
}

void DataCollection::collectData(const QString &code, const QByteArray &extra)
{
    Q_UNUSED(extra)
    collectData(codeMap->getIdBlkMapValue(code));
}

void DataCollection::collectData(const QStringList &row)
{
    // A code outside the tables has no page to name: no event is formed for it.
    if (row.size() < 2)
        return;
    const QStringList &keys = codeMap->idBlkKeys;
    QMap<QString, QString> fields;
    for (int k = 1; k < row.size() && k < keys.size(); k += 2)
        fields.insert(keys.at(k), row.at(k));
    fields.insert(QStringLiteral("pageName"),
                  QStringLiteral("pgid=%1;pgtitle=%2").arg(row.at(1), row.at(0)));
    collectData(fields, 1);
}

void DataCollection::collectData(const QMap<QString, QString> &data, int type)
{
    if (type == 5) {
        if (!loadInfo)
            loadInfo = new InsertAppLoadInfo;
        loadInfo->setLoginInfo(data);
    }
    QJsonObject event;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        event.insert(it.key(), it.value());
    m_lastEvent = event;
    m_lastEventType = type;
}

void DataCollection::clickColl(const QString &code, const QByteArray &extra)
{
    collectData(code, extra);
}

void DataCollection::collectWebData(const QString &text, int type)
{
    Q_UNUSED(text)
    Q_UNUSED(type)
}

void DataCollection::collectWebData(const QJsonObject &object, int type)
{
    Q_UNUSED(object)
    Q_UNUSED(type)
}

bool DataCollection::sendData(const QJsonObject &object, int type)
{
    Q_UNUSED(object)
    Q_UNUSED(type)
    return false;
}

bool DataCollection::sendData(const QString &text, int type)
{
    Q_UNUSED(text)
    Q_UNUSED(type)
    return false;
}

QByteArray DataCollection::evalStr(const QString &text)
{
    QJsonObject object;
    object.insert(QStringLiteral("text"), text);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

void DataCollection::initLoginInfoSdk(const QString &text)
{
    Q_UNUSED(text)
}
