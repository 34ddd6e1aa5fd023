#ifndef CRASHHANDOVER_H
#define CRASHHANDOVER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The login cookies of a crash record travel to CrashCourier on its standard input, never on
// its command line, which every local user can read. The record is a header line and the four
// cookie values, percent-encoded, one a line.
class CrashHandover
{
public:
    static const int cookieCount = 4;

    static QByteArray encode(const QStringList &cookieValues);
    // False for anything that is not such a record; the values are then left alone.
    static bool decode(const QByteArray &data, QStringList *cookieValues);

    // Reads the record from a pipe or a file behind fd, waiting at most timeoutMs for the
    // writer to finish; a terminal or a device yields nothing.
    static QByteArray readFrom(int fd, int timeoutMs);

    // Writes the record into a new 0600 file inside a 0700 folder of ours, to be handed to
    // the program as its standard input; the caller removes it once the program started.
    static QString writeFile(const QByteArray &record, QString *error = nullptr);
    static QString handoverDir();
};

#endif // CRASHHANDOVER_H
