#ifndef GOODSSCHEMA_H
#define GOODSSCHEMA_H

#include <QString>
#include <QStringList>

// The schema of commidity.db: its tables, their later columns and the indexes, with the
// version the file has reached kept in PRAGMA user_version. Files of the releases before the
// version was kept read 0, whatever shape they have; every step is written to carry any of
// them forward without losing a row.
class GoodsSchema
{
public:
    struct Outcome
    {
        // The version the file stands at afterwards; -1 when it could not be opened.
        int version = -1;
        // How many steps were run and committed.
        int stepsRun = 0;
        // Why the last step tried failed; empty when none did.
        QString error;
    };

    // The version this build writes.
    static int currentVersion();
    // The tables a prepared file holds.
    static QStringList tables();

    // Runs each step the file lacks, in order, each in one transaction that also sets the
    // version. A failing step is rolled back and logged and the later ones are not tried: the
    // file stays at its last good version. A file of this or a later version is left as it is.
    static Outcome prepare(const QString &path);
};

#endif // GOODSSCHEMA_H
