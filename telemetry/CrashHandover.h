#ifndef CRASHHANDOVER_H
#define CRASHHANDOVER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The login cookies of a crash record, and the password of the merchant's proxy, travel to
// CrashCourier on its standard input, never on its command line or in its environment, which
// other local programs can read. The record is a header line and the four cookie values,
// percent-encoded, one a line; while the merchant's HTTP proxy is in force (its address is in
// the courier's environment) a line "proxy", its user name and its password follow.
class CrashHandover
{
public:
    static const int cookieCount = 4;

    struct ProxyLogin
    {
        // The merchant's HTTP proxy is in force, with or without a password.
        bool given = false;
        QString user;
        QString password;
    };

    static QByteArray encode(const QStringList &cookieValues);
    static QByteArray encode(const QStringList &cookieValues, const ProxyLogin &proxy);
    // False for anything that is not such a record; the values are then left alone.
    static bool
    decode(const QByteArray &data, QStringList *cookieValues, ProxyLogin *proxy = nullptr);

    // Reads the record from a pipe or a file behind fd, waiting at most timeoutMs for the
    // writer to finish; a terminal or a device yields nothing.
    static QByteArray readFrom(int fd, int timeoutMs);

    // Writes the record into a new 0600 file inside a 0700 folder of ours, to be handed to
    // the program as its standard input; the caller removes it once the program started.
    static QString writeFile(const QByteArray &record, QString *error = nullptr);
    static QString handoverDir();
};

#endif // CRASHHANDOVER_H
