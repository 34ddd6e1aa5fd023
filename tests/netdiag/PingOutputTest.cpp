/*
 * Checks the text handling behind the ping table on fixed strings, without starting a process.
 * Three static functions of GetlocalInfo are fed directly: one turns output and exit code into a
 * row, one shortens the output for the report, and one decides whether an address may be used,
 * together with the argument list built for it. A row has eight texts, and output that cannot be
 * read gives eight zeros rather than a shorter row.
 */
#include "netdiag/GetlocalInfo.h"
#include "tests/support/TestSupport.h"

// Reading iputils' ping output into the eight fields of the ping table.
class PingOutputTest : public QObject
{
    Q_OBJECT
private slots:
    void outputGivesTheEightFields_data();
    void outputGivesTheEightFields();
    void condensedTextKeepsHeaderFirstReplyAndStatistics();
    void addressIsNeverAnOption_data();
    void addressIsNeverAnOption();
};

namespace {
// Used by both the row test and the condensing test. The reply lines show rounded times such as
// 11.6, so values like 11.466 can only come from the rtt line.
const char kFull[] = "PING mer.toravi.example (93.184.216.34) 56(84) bytes of data.\n"
                     "64 bytes from 93.184.216.34 (93.184.216.34): icmp_seq=1 ttl=56 time=11.6 ms\n"
                     "64 bytes from 93.184.216.34 (93.184.216.34): icmp_seq=2 ttl=56 time=11.5 ms\n"
                     "64 bytes from 93.184.216.34 (93.184.216.34): icmp_seq=3 ttl=56 time=11.7 ms\n"
                     "64 bytes from 93.184.216.34 (93.184.216.34): icmp_seq=4 ttl=56 time=11.4 ms\n"
                     "\n"
                     "--- mer.toravi.example ping statistics ---\n"
                     "4 packets transmitted, 4 received, 0% packet loss, time 3004ms\n"
                     "rtt min/avg/max/mdev = 11.466/11.580/11.704/0.093 ms\n";
} // namespace

void PingOutputTest::outputGivesTheEightFields_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("row");
    const QStringList zeros = {"0", "0", "0", "0", "0", "0", "0", "0"};
    // The tool prints min/avg/max but the row wants min, max, average: 11.466/11.580/11.704
    // becomes 11.466, 11.704, 11.580.
    QTest::newRow("four replies")
        << kFull << 0
        << QStringList({"93.184.216.34", "4", "4", "0", "0%", "11.466", "11.704", "11.580"});
    // Exit code 1 with statistics is still a result. The counts come from the statistics line,
    // which says 3 received although a single reply line is present; 4 - 3 gives 1 lost.
    QTest::newRow("some lost, exit 1")
        << "PING a (10.1.2.3) 56(84) bytes of data.\n"
           "64 bytes from 10.1.2.3: icmp_seq=1 ttl=64 time=5.0 ms\n\n"
           "--- a ping statistics ---\n"
           "4 packets transmitted, 3 received, 25% packet loss, time 3010ms\n"
           "rtt min/avg/max/mdev = 5.012/6.100/7.900/1.200 ms\n"
        << 1 << QStringList({"10.1.2.3", "4", "3", "1", "25%", "5.012", "7.900", "6.100"});
    QTest::newRow("nothing came back")
        << "PING b (10.0.0.9) 56(84) bytes of data.\n\n--- b ping statistics ---\n"
           "4 packets transmitted, 0 received, 100% packet loss, time 3062ms\n"
        << 1 << QStringList({"10.0.0.9", "4", "0", "4", "100%", "0", "0", "0"});
    // "+4 errors" stands between the received count and the loss, so the loss cannot be expected
    // right after "received".
    QTest::newRow("with errors")
        << "PING c (10.0.0.7) 56(84) bytes of data.\n\n--- c ping statistics ---\n"
           "4 packets transmitted, 0 received, +4 errors, 100% packet loss, time 3048ms\n"
        << 1 << QStringList({"10.0.0.7", "4", "0", "4", "100%", "0", "0", "0"});
    // The loss is taken as printed: 1 of 10 lost would compute to 10%, but the row says 10.5%. The
    // rtt line lacks the mdev part here and must be read all the same.
    QTest::newRow("ten packets, decimal loss")
        << "PING d (10.0.0.8) 56(84) bytes of data.\n--- d ping statistics ---\n"
           "10 packets transmitted, 9 received, 10.5% packet loss, time 9010ms\n"
           "rtt min/avg/max = 1.000/2.000/3.000 ms\n"
        << 1 << QStringList({"10.0.0.8", "10", "9", "1", "10.5%", "1.000", "3.000", "2.000"});
    QTest::newRow("unknown host") << "ping: nowhere: Name or service not known\n" << 2 << zeros;
    // The exit code alone does not make a result; without a statistics line the row is zeros even
    // for exit 0.
    QTest::newRow("exit 0 without statistics") << "garbage = here" << 0 << zeros;
    QTest::newRow("empty output") << "" << 0 << zeros;
    // -1 is passed for a process that never ran, so there is neither output nor an exit code of
    // its own.
    QTest::newRow("did not start") << "" << -1 << zeros;
}

void PingOutputTest::outputGivesTheEightFields()
{
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(QStringList, row);
    QCOMPARE(GetlocalInfo::parsePingOutput(output, exitCode), row);
}

void PingOutputTest::condensedTextKeepsHeaderFirstReplyAndStatistics()
{
    // Replies 2 to 4, the blank line and the final line break are dropped.
    QCOMPARE(GetlocalInfo::condensePingOutput(kFull),
             QStringLiteral(
                 "PING mer.toravi.example (93.184.216.34) 56(84) bytes of data.\n"
                 "64 bytes from 93.184.216.34 (93.184.216.34): icmp_seq=1 ttl=56 time=11.6 ms\n"
                 "--- mer.toravi.example ping statistics ---\n"
                 "4 packets transmitted, 4 received, 0% packet loss, time 3004ms\n"
                 "rtt min/avg/max/mdev = 11.466/11.580/11.704/0.093 ms"));
    // An error message has no header or statistics to pick out, so it comes back whole, only
    // trimmed.
    QCOMPARE(GetlocalInfo::condensePingOutput("  ping: x: Name or service not known\n"),
             QStringLiteral("ping: x: Name or service not known"));
}

void PingOutputTest::addressIsNeverAnOption_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("host") << "mer.toravi.example" << true;
    QTest::newRow("option") << "-f" << false;
    QTest::newRow("option with value") << "-i0.001" << false;
    QTest::newRow("empty") << "" << false;
    // Blanks alone count as empty, although the text itself has a length.
    QTest::newRow("blank") << "  " << false;
}

void PingOutputTest::addressIsNeverAnOption()
{
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(GetlocalInfo::acceptableAddress(address), accepted);
    // The arguments are built for refused addresses too: "--" ends the options, so even "-f"
    // behind it would be read as a host name.
    const QStringList arguments = GetlocalInfo::pingArguments(address);
    QCOMPARE(arguments.last(), address);
    QCOMPARE(arguments.at(arguments.size() - 2), QStringLiteral("--"));
    QVERIFY(arguments.contains("-c"));
}

TORAVI_TEST_CLASS(PingOutputTest)
#include "PingOutputTest.moc"
