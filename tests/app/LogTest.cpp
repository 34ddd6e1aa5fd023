/*
 * Sends messages straight to myMessageOutput and reads the day's log file back to check its path,
 * line format and behaviour under several threads. A line may reach the file after the call has
 * returned, so the tests poll with the QTRY macros. The file keeps growing through the run: the
 * first test starts from an empty product folder, and later ones look at the last line or count
 * from the number of lines they found.
 */
#include "app/AppPaths.h"
#include "app/LogManage.h"
#include "app/logWriteImpl.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

class LogTest : public QObject
{
    Q_OBJECT
private slots:
    void firstRunCreatesEveryLogFolder();
    void linesHaveTheExactFormat_data();
    void linesHaveTheExactFormat();
    void messageTextIsWrittenVerbatim();
    void concurrentLinesNeverInterleave();

private:
    QStringList logLines() const;
    void log(QtMsgType type, const QString &text, const char *file = nullptr, int line = 0);
};

// Splits the file at CRLF. The piece after the last line end is empty and is dropped, so "a",
// CRLF, "b", CRLF counts as two lines and an empty file as none.
QStringList LogTest::logLines() const
{
    const QString content = TestSupport::readFile(logWriteImpl::getCurFilename());
    QStringList lines = content.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Calls the handler function directly, so the result doesn't depend on which message handler Qt
// has installed. Without a file name the line ends in "File:  Line:0".
void LogTest::log(QtMsgType type, const QString &text, const char *file, int line)
{
    const QMessageLogContext context(file, line, nullptr, nullptr);
    myMessageOutput(type, context, text);
}

// Has to stay the first test: Qt Test runs the slots in the order of their declaration, and this
// one expects exactly one line in the file.
void LogTest::firstRunCreatesEveryLogFolder()
{
    // A new user: not even the product folder exists when the first line arrives.
    QDir(AppPaths::productDir()).removeRecursively();
    log(QtDebugMsg, QStringLiteral("first line of the run"));

    const QDate today = QDate::currentDate();
    // Year and month become nested folders, and the file is named after the full day.
    const QString expected = AppPaths::productDir() + QStringLiteral("/qxlog/")
        + today.toString(QStringLiteral("yyyy/MM/yyyy_MM_dd")) + QStringLiteral(".log");
    QCOMPARE(logWriteImpl::getCurFilename(), expected);
    QTRY_VERIFY(logLines().size() == 1);
    QVERIFY(logLines().first().endsWith(QStringLiteral(" first line of the run File:  Line:0")));
}

void LogTest::linesHaveTheExactFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("debug") << int(QtDebugMsg) << "Debug:";
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning:";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical:";
    // With an empty prefix the pattern's '^' requires the line to begin with "DateTime:" itself.
    QTest::newRow("info has no prefix") << int(QtInfoMsg) << "";
}

void LogTest::linesHaveTheExactFormat()
{
    QFETCH(int, type);
    QFETCH(QString, prefix);
    const int before = logLines().size();
    log(QtMsgType(type),
        QStringLiteral("DatabaseAccesss::update_userinfo, open database failed ---"),
        "db.cpp",
        42);
    QTRY_COMPARE(logLines().size(), before + 1);

    // The pattern is anchored at both ends, so extra text on either side fails. The \S+ accepts
    // one word between the time and the message without fixing its content.
    const QRegularExpression pattern(
        QLatin1Char('^') + QRegularExpression::escape(prefix)
        + QStringLiteral(R"(DateTime:\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} \S+ )")
        + QStringLiteral(
            "DatabaseAccesss::update_userinfo, open database failed --- File:db.cpp  Line:42$"));
    QVERIFY2(pattern.match(logLines().last()).hasMatch(), qPrintable(logLines().last()));
}

void LogTest::messageTextIsWrittenVerbatim()
{
    // Sequences such as %1, %20 and a lone % would be changed if the text were used as a format
    // string or passed through QString::arg().
    const QString text = QStringLiteral("url=a%20b%2Fc %1 %2 100% 中文");
    log(QtDebugMsg, text);
    QTRY_VERIFY(logLines().last().contains(text + QStringLiteral(" File:  Line:0")));

    // The text ends at its first NUL.
    log(QtDebugMsg, QStringLiteral("kept") + QChar(0) + QStringLiteral("dropped"));
    // The file and line part still follows the shortened text, so the NUL cuts the message and not
    // the whole line.
    QTRY_VERIFY(logLines().last().contains(QStringLiteral(" kept File:")));
}

// Four threads write 200 lines each, so the file must gain exactly 800. Lines of different threads
// may alternate, but each must be whole.
void LogTest::concurrentLinesNeverInterleave()
{
    const int before = logLines().size();
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    QList<QThread *> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value, because the loop changes it while the thread is already running.
        threads.append(QThread::create([this, t] {
            for (int i = 0; i < kLines; ++i)
                log(QtDebugMsg, QStringLiteral("thread %1 line %2 end").arg(t).arg(i));
        }));
        threads.last()->start();
    }
    // The threads use this object, so they must all have ended before the test returns.
    for (QThread *thread : qAsConst(threads)) {
        QVERIFY(thread->wait(10000));
        delete thread;
    }
    QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), before + kThreads * kLines, 10000);

    const QRegularExpression whole(
        QStringLiteral(R"(^Debug:DateTime:.* thread (\d) line (\d+) end File:  Line:0$)"));
    QMap<int, int> nextLine;
    const QStringList lines = logLines().mid(before);
    for (const QString &line : lines) {
        const auto match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // Lines of one thread keep their order.
        const int thread = match.captured(1).toInt();
        // operator[] creates a missing entry with 0, which is the first number each thread writes;
        // after that each line must be one higher than the last.
        QCOMPARE(match.captured(2).toInt(), nextLine[thread]);
        ++nextLine[thread];
    }
}

TORAVI_TEST_CLASS(LogTest)
#include "LogTest.moc"
