#include "UseHisAccess.h"

#include "app/CommonData.h"
#include "app/QueryAssitant.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>

namespace {

const char kConnection[] = "accessUsedHisDb";

QString account()
{
    return CommonData::getInstance()->getUserInfo().userName;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

UseHisAccess *UseHisAccess::getInstance()
{
    static QMutex mutex;
    static UseHisAccess *instance = nullptr;
    if (!instance) {
        QMutexLocker locker(&mutex);
        if (!instance)
            instance = new UseHisAccess;
    }
    return instance;
}

UseHisAccess::UseHisAccess()
    : m_query(new QueryAssitant(this))
{
    qDebug().noquote() << "UseHisAccess::UseHisAccess";
    m_db = QSqlDatabase::contains(QLatin1String(kConnection))
        ? QSqlDatabase::database(QLatin1String(kConnection), false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
    // Without an account there is no folder; an empty name would open a scratch database.
    const QString dir = CommonData::getInstance()->getCurUserDir();
    bool opened = false;
    if (!dir.isEmpty()) {
        m_db.setDatabaseName(dir + QStringLiteral("/usehis.db"));
        opened = m_db.open();
    }
    qDebug().noquote() << "db_path: " << m_db.databaseName();
    qDebug().noquote() << boolText(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
                       << boolText(opened);
}

bool UseHisAccess::read(const QString &sql, int columns, QVector<QStringList> &rows)
{
    if (m_db.databaseName().isEmpty()) {
        qDebug().noquote() << "UseHisAccess: no account folder: " << sql;
        return false;
    }
    if (!m_db.isOpen() && !m_db.open()) {
        qDebug().noquote() << "UseHisAccess: cannot open: " << m_db.lastError().text() << sql;
        return false;
    }
    // The runner logs the statement with the driver's error when it fails.
    return m_query->runQuery(m_db, sql, {account()}, columns, rows) == 0;
}

int UseHisAccess::getUseHisData(UseHisDataStr &data)
{
    getUsedKeys(data.usedKeys);
    getUsedMenus(data.usedMenus);
    getUsedApps(data.usedApps);
    return 0;
}

// Uses within one second: the row added later first.
void UseHisAccess::getUsedKeys(QStringList &keys)
{
    keys.clear();
    const QString sql = QStringLiteral("SELECT itemName FROM searchKeyHisInfo WHERE account = ? "
                                       "ORDER BY useTime DESC, id DESC LIMIT 30");
    QVector<QStringList> rows;
    if (read(sql, 1, rows)) {
        for (const QStringList &row : rows)
            keys << row.value(0);
    }
    qDebug().noquote() << "keys: " << keys << sql;
}

void UseHisAccess::getUsedMenus(QVector<UseMenuItemStr> &menus)
{
    const QString sql = QStringLiteral("SELECT itemName, itemCode FROM useMenuHisInfo "
                                       "WHERE account = ? ORDER BY useTime DESC, id DESC LIMIT 10");
    QVector<QStringList> rows;
    if (!read(sql, 2, rows))
        return;
    for (const QStringList &row : rows)
        menus.append({row.value(0), row.value(1)});
}

void UseHisAccess::getUsedApps(QVector<UseAppItemStr> &apps)
{
    const QString sql = QStringLiteral("SELECT itemName, itemCode, appType FROM useAppHisInfo "
                                       "WHERE account = ? ORDER BY useTime DESC, id DESC LIMIT 11");
    QVector<QStringList> rows;
    if (read(sql, 3, rows)) {
        for (const QStringList &row : rows)
            apps.append({row.value(0), row.value(1), row.value(2).toInt()});
    }
    qDebug().noquote() << "UseHisAccess::getUsedApps: " << rows.size() << sql;
}
