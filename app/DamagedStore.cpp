#include "DamagedStore.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>
#include <unistd.h>

namespace {
bool isDamage(int code)
{
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

const char *const kCompanions[] = {"-wal", "-shm", "-journal"};

// SQLite deletes the log and index of a file whose header it cannot read; a second name for
// each keeps them for whoever looks at the kept file.
QStringList holdCompanions(const QString &path)
{
    QStringList held;
    for (const char *suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        const QString holder = companion + QStringLiteral(".held");
        QFile::remove(holder);
        if (QFileInfo::exists(companion)
            && ::link(QFile::encodeName(companion).constData(), QFile::encodeName(holder).constData())
                == 0)
            held << companion;
    }
    return held;
}

void releaseCompanions(const QStringList &held, bool restore)
{
    for (const QString &companion : held) {
        const QString holder = companion + QStringLiteral(".held");
        if (restore && !QFileInfo::exists(companion))
            QFile::rename(holder, companion);
        else
            QFile::remove(holder);
    }
}

QString quickCheck(const QString &path)
{
    const QFileInfo info(path);
    sqlite3 *db = nullptr;
    QString found;
    int code
        = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt *statement = nullptr;
        // The quick check reads every page but skips the index-to-table cross checks: a fraction
        // of a second for a large shop, and it finds torn and overwritten pages.
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(statement);
            if (code == SQLITE_ROW) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
                const QString answer = QString::fromUtf8(text ? text : "");
                if (answer != QLatin1String("ok"))
                    found = answer.isEmpty() ? QStringLiteral("quick check failed") : answer;
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(statement);
    }
    if (found.isEmpty() && code != SQLITE_OK && code != SQLITE_DONE) {
        const QString message
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
        if (isDamage(code))
            found = message;
        else
            qWarning().noquote() << "store not checked:" << info.fileName() << message;
    }
    sqlite3_close_v2(db);
    return found;
}
} // namespace

QString DamagedStore::fault(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return QString();
    const QStringList held = holdCompanions(path);
    const QString found = quickCheck(path);
    // A damaged file is left whole, as it was; a sound one may have taken its log in.
    releaseCompanions(held, !found.isEmpty());
    return found;
}


DamagedStore::Outcome DamagedStore::checkAndSetAside(const QString &path, const QDateTime &now)
{
    Outcome outcome;
    outcome.fault = fault(path);
    if (outcome.fault.isEmpty())
        return outcome;
    const QString stamp = now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, kept)) {
        qWarning().noquote() << "damaged store could not be moved aside:"
                             << QFileInfo(path).fileName() << outcome.fault;
        return outcome;
    }
    // Its log and index belong to it: left behind they would be read into the fresh store.
    for (const char *suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo::exists(companion) && !QFile::rename(companion, kept + QLatin1String(suffix)))
            QFile::remove(companion);
    }
    outcome.setAside = true;
    outcome.keptAs = QFileInfo(kept).fileName();
    qWarning().noquote() << "damaged store moved aside:" << QFileInfo(path).fileName() << "->"
                         << outcome.keptAs << ":" << outcome.fault;
    return outcome;
}
