#ifndef DATACOLLECTIONMAP_H
#define DATACOLLECTIONMAP_H

#include <QMap>
#include <QString>
#include <QStringList>

// The fixed usage code tables: element code to its page, module and element names and codes.
// Filled once from literals in the constructor and only read afterwards, so lookups need no
// lock. The usage-event builder owns the one instance.
class dataCollectionMap
{
public:
    dataCollectionMap();

    // The six fields of the element row, or an empty list for an unknown code (exact match).
    QStringList getIdBlkMapValue(const QString &code) const;

    QMap<QString, QStringList> idBlkMap;
    QMap<QString, QStringList> pageMap;
    QStringList idBlkKeys;
    QStringList pageKeys;

private:
    void init();
};

#endif // DATACOLLECTIONMAP_H
