#include "OrderCodes.h"

bool OrderCodes::isSendableCode(const QString &code)
{
    // These would cut or steer the request ("," separates the codes of one request).
    static const QString refused = QStringLiteral("&#?/,");
    if (code.trimmed().isEmpty())
        return false;
    for (const QChar c : code) {
        if (refused.contains(c))
            return false;
    }
    return true;
}
