#include "SqliteRowReader.h"

#include <QDebug>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

sqlite3 *handleOf(QSqlDatabase &db)
{
    if (!db.isOpen())
        db.open();
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

} // namespace

int SqliteRowReader::read(QSqlDatabase &db,
                          const QString &sql,
                          const QStringList &bindValues,
                          int columns,
                          QVector<QStringList> &rows)
{
    sqlite3 *handle = handleOf(db);
    if (!handle || sql.isEmpty()) {
        qDebug().noquote() << "SqliteRowReader::read: " << sql << db.databaseName() << "not open";
        return -1;
    }
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), text.size(), &statement, nullptr)
        != SQLITE_OK) {
        qDebug().noquote() << "SqliteRowReader::read " << false << ", " << sql << ", "
                           << sqlite3_errmsg(handle);
        sqlite3_finalize(statement);
        return -1;
    }
    for (int i = 0; i < bindValues.size(); ++i) {
        const QByteArray value = bindValues.at(i).toUtf8();
        sqlite3_bind_text(statement, i + 1, value.constData(), value.size(), SQLITE_TRANSIENT);
    }
    int rc = SQLITE_ROW;
    QVector<QStringList> found;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            row.append(value ? QString::fromUtf8(value, sqlite3_column_bytes(statement, c))
                             : QString());
        }
        found.append(row);
    }
    if (rc != SQLITE_DONE) {
        qDebug().noquote() << "SqliteRowReader::read " << false << ", " << sql << ", "
                           << sqlite3_errmsg(handle);
        sqlite3_finalize(statement);
        return -1;
    }
    sqlite3_finalize(statement);
    rows += found;
    return 0;
}
