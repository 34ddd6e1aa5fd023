#ifndef HELPERLOGLINE_H
#define HELPERLOGLINE_H

#include <QString>
#include <QtGlobal>

// The line of the helper programs' own logs (the crash courier's and the updater's): the level's
// prefix, then the moment, the message and where it was raised.
namespace HelperLogLine {

QString typePrefix(QtMsgType type);
QString body(const QMessageLogContext &context, const QString &msg);

} // namespace HelperLogLine

#endif // HELPERLOGLINE_H
