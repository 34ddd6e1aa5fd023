#ifndef TRANSDBINFO_H
#define TRANSDBINFO_H

#include <QSet>
#include <QString>
#include <QStringList>

// The order database's description: where the file lies and how its tables are created.
struct TransDbInfo
{
    QString dbPath;
    QSet<QString> tableNames;
    // One CREATE TABLE statement per table, in the order the tables were added.
    QStringList createStatements;
};

#endif // TRANSDBINFO_H
