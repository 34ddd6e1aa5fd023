#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppPaths::documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppPaths::productDir()
{
    return documents() + QStringLiteral("/ToraviAssist");
}

QString AppPaths::userDataBaseDir()
{
    return documents() + QStringLiteral("/ToraviAssistData");
}

QString AppPaths::safeAccountName(const QString &account)
{
    QString safe = account;
    for (const QChar c : {u'?', u'*', u'/', u'<', u'>', u':', u'|', u'"'})
        safe.replace(c, QStringLiteral("__"));
    return safe;
}

QString AppPaths::accountFolder(const QString &account)
{
    // Applying the folder-safe rule again changes nothing in a name that already follows it.
    const QString safe = safeAccountName(account);
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        return QString();
    const QString base = QDir::cleanPath(userDataBaseDir());
    const QString folder = QDir::cleanPath(base + QLatin1Char('/') + safe);
    if (QFileInfo(folder).absolutePath() != base)
        return QString();
    const QFileInfo resolved(folder);
    if (resolved.exists()) {
        const QString canonicalBase = QFileInfo(base).canonicalFilePath();
        if (canonicalBase.isEmpty()
            || !resolved.canonicalFilePath().startsWith(canonicalBase + QLatin1Char('/')))
            return QString();
    }
    return folder;
}
