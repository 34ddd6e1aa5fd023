#include "DataCollection.h"

#include "InsertAppLoadInfo.h"

DataCollection *DataCollection::getInstance()
{
    static DataCollection *const collection = new DataCollection;
    return collection;
}

void DataCollection::collectData(const QMap<QString, QString> &data, int type)
{
    if (type == 5) {
        if (!m_appLoadInfo)
            m_appLoadInfo = new InsertAppLoadInfo(this);
        m_appLoadInfo->setLoginInfo(data);
    }
    // The usage report built from the map is not sent by this program.
}

void DataCollection::collectData(const QString &code, const QByteArray &extra)
{
    Q_UNUSED(code)
    Q_UNUSED(extra)
}
