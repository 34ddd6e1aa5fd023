#ifndef ORDERCODES_H
#define ORDERCODES_H

#include <QString>

namespace OrderCodes {
// Codes a request must not send: empty ones and ones that would change the request.
bool isSendableCode(const QString &code);
} // namespace OrderCodes

#endif // ORDERCODES_H
