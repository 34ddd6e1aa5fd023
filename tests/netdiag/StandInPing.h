#ifndef STANDINPING_H
#define STANDINPING_H

#include <QString>
#include <QStringList>

// A stand-in for the system's ping, first on PATH: it prints iputils' output for the address
// (its last argument) and records every call's arguments, one call a line.
namespace StandInPing {

// Host names containing "fail" give "Name or service not known" (exit 2), "lost" four lost
// replies (exit 1), "half" two of four replies (exit 1); any other a full answer (exit 0).
void install();
// PATH without any ping: starting it fails.
void installNone();
void restorePath();
QStringList calls();
void clearCalls();

} // namespace StandInPing

#endif // STANDINPING_H
