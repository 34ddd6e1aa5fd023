#include "formatKey.h"

formatKey::formatKey(const QString &key)
    : m_key(key)
{ }

int formatKey::addSplitFlag()
{
    // The bound is the length before any insertion; keys already split at 64 stay as they are.
    const int length = m_key.length();
    if (length <= 64)
        return 0;
    for (int pos = 64; pos < length; pos += 65) {
        if (m_key.at(pos) != QLatin1Char('\n'))
            m_key.insert(pos, QLatin1Char('\n'));
    }
    return 0;
}

int formatKey::addStEndFlag()
{
    m_key = QStringLiteral("-----BEGIN PUBLIC KEY-----\n") + m_key
        + QStringLiteral("\n-----END PUBLIC KEY-----\n");
    return 0;
}

QString formatKey::formatedKey()
{
    addSplitFlag();
    addStEndFlag();
    return m_key;
}
