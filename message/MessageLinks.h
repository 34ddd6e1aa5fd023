#ifndef MESSAGELINKS_H
#define MESSAGELINKS_H

#include <QString>
#include <QUrl>

namespace MessageLinks {

// A link from a push or a message opens only when it is an https page of the platform, or a
// page of the local override origin; everything else opens nothing.
bool isOpenable(const QUrl &url);
bool isOpenable(const QString &link);

} // namespace MessageLinks

#endif // MESSAGELINKS_H
