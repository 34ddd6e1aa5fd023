#ifndef COMMONQUERYDATA_H
#define COMMONQUERYDATA_H

#include <QObject>
#include <QString>

class DataMatch;

// The workbench data queries of the home page; so far the module layout asked for at login.
class CommonQueryData : public QObject
{
    Q_OBJECT
public:
    static CommonQueryData *getInstance();

    void queryModuleManagerData();
    // Asks again for the merge-shipment rules; only merchants of type "LP" have them.
    void queryMergeShipment();

private:
    CommonQueryData();

    QString m_basePath;
    QString m_moduleKey;
    QString m_mergeKey;
    DataMatch *m_match = nullptr;
};

#endif // COMMONQUERYDATA_H
