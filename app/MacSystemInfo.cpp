#include "MacSystemInfo.h"

#include "platform/ProcessTable.h"

#include <QRegularExpression>

QMap<int, QString> MacSystemInfo::getTargetProcessInfo(QString name)
{
    QMap<int, QString> matches;
    const QRegularExpression pattern(name);
    const auto processes = ProcessTable::list();
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        const QString &processName = it.value();
        if (processName == name || (pattern.isValid() && processName.contains(pattern)))
            matches.insert(it.key(), processName);
    }
    return matches;
}

int MacSystemInfo::systemVersionNumber()
{
    return 0;
}

QString MacSystemInfo::getSystemVersionInfo()
{
    return m_numToVer.value(systemVersionNumber());
}

void MacSystemInfo::initNumToVer()
{
    m_numToVer.insert(11, QStringLiteral("WmacOS_10.9"));
    m_numToVer.insert(12, QStringLiteral("WmacOS_10.10"));
    m_numToVer.insert(13, QStringLiteral("WmacOS_10.11"));
    m_numToVer.insert(14, QStringLiteral("WmacOS_10.12"));
    m_numToVer.insert(15, QStringLiteral("WmacOS_10.13"));
    m_numToVer.insert(16, QStringLiteral("WmacOS_10.14"));
    m_numToVer.insert(0, QStringLiteral("QSysInfo::MV_Unknown"));
}
