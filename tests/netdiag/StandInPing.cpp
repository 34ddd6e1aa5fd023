/*
 * Writes a shell script named ping into a folder under the test home and switches PATH between
 * that folder, an empty one and the saved original. The script learns its record file from
 * PING_RECORD, which install() sets, and calls() reads the same file back.
 */
#include "StandInPing.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>

namespace {

// Empty means not saved yet. It is filled only once, as a second save would keep a PATH that
// already starts with the script's folder.
QByteArray originalPath;

QString folder()
{
    return TestSupport::home() + QStringLiteral("/standin-bin");
}

QString recordFile()
{
    return TestSupport::home() + QStringLiteral("/ping-calls.txt");
}

// The loop leaves the last argument in host, and the first matching case wins. The text must begin
// with "#!" in its very first byte, or the shell line would not be recognised.
const char kScript[] = R"(#!/bin/sh
echo "$*" >> "$PING_RECORD"
for a in "$@"; do host="$a"; done
stats() {
    echo
    echo "--- $host ping statistics ---"
    echo "$1"
}
case "$host" in
*fail*)
    echo "ping: $host: Name or service not known" >&2
    exit 2 ;;
*lost*)
    echo "PING $host (10.0.0.9) 56(84) bytes of data."
    stats "4 packets transmitted, 0 received, 100% packet loss, time 3062ms"
    exit 1 ;;
*half*)
    echo "PING $host (10.0.0.5) 56(84) bytes of data."
    echo "64 bytes from 10.0.0.5 (10.0.0.5): icmp_seq=1 ttl=64 time=12.1 ms"
    echo "64 bytes from 10.0.0.5 (10.0.0.5): icmp_seq=3 ttl=64 time=30.7 ms"
    stats "4 packets transmitted, 2 received, 50% packet loss, time 3004ms"
    echo "rtt min/avg/max/mdev = 12.100/21.400/30.700/9.300 ms"
    exit 1 ;;
esac
echo "PING $host (10.0.0.1) 56(84) bytes of data."
for seq in 1 2 3 4; do
    echo "64 bytes from 10.0.0.1 (10.0.0.1): icmp_seq=$seq ttl=64 time=0.04$seq ms"
done
stats "4 packets transmitted, 4 received, 0% packet loss, time 3055ms"
echo "rtt min/avg/max/mdev = 0.041/0.042/0.044/0.001 ms"
exit 0
)";

} // namespace

namespace StandInPing {

void install()
{
    if (originalPath.isEmpty())
        originalPath = qgetenv("PATH");
    QDir().mkpath(folder());
    QFile script(folder() + QStringLiteral("/ping"));
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write(kScript);
    script.close();
    // Without the execute bit the search along PATH would pass over this file and go on to the
    // system's ping.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PING_RECORD", QFile::encodeName(recordFile()));
    qputenv("PATH", QFile::encodeName(folder()) + ':' + originalPath);
}

void installNone()
{
    if (originalPath.isEmpty())
        originalPath = qgetenv("PATH");
    const QString empty = TestSupport::home() + QStringLiteral("/no-ping-bin");
    QDir().mkpath(empty);
    // The original PATH is left out on purpose, since a real ping could be found through it.
    qputenv("PATH", QFile::encodeName(empty));
}

void restorePath()
{
    if (!originalPath.isEmpty())
        qputenv("PATH", originalPath);
}

QStringList calls()
{
    QStringList lines = TestSupport::readFile(recordFile()).split(QLatin1Char('\n'));
    // The line break after the last call yields an empty piece, which would count as one call too
    // many.
    lines.removeAll(QString());
    return lines;
}

void clearCalls()
{
    QFile::remove(recordFile());
}

} // namespace StandInPing
