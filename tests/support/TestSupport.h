#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QString>
#include <QTest>

#include "tests/support/ListCompare.h"
#include "widgets/Question.h"

#include <functional>
#include <initializer_list>

namespace TestSupport {

// A fresh HOME (and XDG folders) for this test executable; call before QApplication exists.
QString prepareHome();
QString home();
QString documents();

// True when a Secret Service answers on the session bus.
bool keyringAvailable();

// Processes events until the predicate holds or the bound passes.
bool waitUntil(const std::function<bool()> &predicate, int timeoutMs = 5000);

// A folder of built programs (ToraviAssist, the probes).
QString binDir();

// Writes an executable shell script that records its arguments, one a line, into recordFile.
QString writeRecordingScript(const QString &path, const QString &recordFile);

QString readFile(const QString &path);

// The text of the toast shown since the last clearToast, or empty. A toast closes when the
// keyboard focus leaves it, which a window activation on a loaded machine can do before a test
// looks at it; the text it showed still counts.
QString shownToastText();
void clearToast();

using TestRunner = int (*)(int, char **);

// QTest::qExec, but debug lines of other threads are written straight out: QtTest's own handler
// names the current test row, which the GUI thread frees between rows, and a worker logging at
// that moment crashed the executable. Warnings of other threads still go through QtTest, so that
// ignoreMessage and the warning count see them.
int exec(QObject *test, int argc, char **argv);

// Prepares HOME, creates the application and runs every test class in turn.
int run(int argc, char **argv, std::initializer_list<TestRunner> tests);

// Test classes of a folder register themselves; main runs them all (in link order). Named test
// functions on the command line ("func", "func:tag" or "Class::func") run only in the classes
// that have them.
bool registerTest(const char *name, TestRunner runner, const QMetaObject *meta = nullptr);
int runRegistered(int argc, char **argv);

// Where the check-all head's "全选" puts its ink (first column, width), and where the same text
// in the sections' font (13 px Microsoft YaHei) drawn alone would put it.
struct CheckAllInk
{
    int left = -1;
    int width = 0;
    int expectedLeft = 0;
    int expectedWidth = 0;
};
CheckAllInk checkAllHeadInk(QHeaderView *header);

// Runs a nested event loop until the predicate holds or the bound passes, as a modal box's own
// loop would inside a question; unlike the QTest waits it deletes nothing a caller further up
// handed to deleteLater().
bool loopUntil(const std::function<bool()> &predicate, int timeoutMs = 5000);

// Answers the next questions through the question call's seam, in turn; the seam is cleared
// when this goes, so that an answer left over reaches no later test. A question beyond the
// queue is shown and closed at once (it answers as Escape does) rather than left waiting, and
// counts as asked.
class Answers
{
public:
    Answers(std::initializer_list<Question::Answer> answers = {});
    ~Answers();
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;
    // Queues more.
    void add(std::initializer_list<Question::Answer> answers);
    // From now on every question beyond the queue takes this answer.
    void every(Question::Answer answer) { m_every = int(answer); }
    // Sees each question's box first; it may queue the answer for it.
    void onAsked(const std::function<void(QDialog *box)> &look) { m_look = look; }
    int left() const { return Question::pendingAnswers(); }
    int asked() const { return Question::asked().size() + m_beyond; }
    // The texts of the n-th question's labels (title and message among them).
    QStringList texts(int n = 0) const { return Question::asked().value(n).texts; }
    QStringList buttons(int n = 0) const { return Question::asked().value(n).buttons; }
    QString name(int n = 0) const { return Question::asked().value(n).objectName; }
    // The label texts of every question asked so far.
    QStringList shown() const;

private:
    int m_beyond = 0;
    int m_every = -1;
    std::function<void(QDialog *)> m_look;
};
} // namespace TestSupport

// Defines run_<Class> and registers it with the folder's main.
#define TORAVI_TEST_CLASS(Class) \
    int run_##Class(int argc, char **argv) \
    { \
        Class test; \
        return TestSupport::exec(&test, argc, argv); \
    } \
    static const bool registered_##Class \
        = TestSupport::registerTest(#Class, run_##Class, &Class::staticMetaObject);
#define TORAVI_DECLARE_TEST(Class) int run_##Class(int argc, char **argv);

// The main of a test folder: runs every registered class under one application.
#define TORAVI_TEST_MAIN_REGISTERED() \
    int main(int argc, char **argv) \
    { \
        return TestSupport::runRegistered(argc, argv); \
    }

#endif // TESTSUPPORT_H
