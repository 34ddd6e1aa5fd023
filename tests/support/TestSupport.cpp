/*
 * Sets up a private home and the application, runs test classes one after another, and gives tests
 * their waits, scripted answers and readings of what is on screen. Both entry points prepare the
 * home first, then build the application, install the hooks and hand a list of runners to one
 * loop, which passes each runner its own share of the command line. A runner made by the header's
 * macro comes back here through exec(), which puts a message handler around QtTest's run. The home
 * folder, the registry and the question seam belong to the whole process, so what one test leaves
 * there can reach the next.
 */
#include "TestSupport.h"

#include "commodity/editor/CommodityInfoWidget.h"
#include "commodity/importexport/CommodityExport.h"
#include "legacyui/popups/MessagePopupOpeners.h"
#include "mainframe/FrameHooks.h"
#include "platform/CredentialStore.h"
#include "widgets/QCusToolTip.h"
#include "widgets/tables/SingleLinePaste.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMetaMethod>
#include <QPainter>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace TestSupport {

namespace {
QTemporaryDir *s_home = nullptr;
}

// The first call makes the folder and redirects the environment; later calls only return the same
// path.
QString prepareHome()
{
    if (!s_home) {
        s_home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/toravi-test-XXXXXX"));
        s_home->setAutoRemove(qEnvironmentVariableIsEmpty("TORAVI_KEEP_HOME"));
        const QString path = s_home->path();
        qputenv("HOME", QFile::encodeName(path));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path + QStringLiteral("/.config")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path + QStringLiteral("/.cache")));
        qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(path + QStringLiteral("/Documents")));
        // Only .config is made here; .cache and Documents are named but not created, so code that
        // writes there makes them itself.
        QDir().mkpath(path + QStringLiteral("/.config"));
        // The program's files land only below this HOME.
        QStandardPaths::setTestModeEnabled(false);
    }
    return s_home->path();
}

QString home()
{
    return prepareHome();
}

QString documents()
{
    // Worked out from the environment at each call, so it lies below the private home only after
    // prepareHome() has run.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The probe writes and removes an entry once; the result then holds for the whole process, even if
// a keyring is unlocked or locked later.
bool keyringAvailable()
{
    // Activatable is not enough: a locked or absent keyring only fails when used.
    static const bool available = [] {
        const QString key = QStringLiteral("toravi-test/probe");
        const bool written = CredentialStore::write(key, QStringLiteral("probe"));
        CredentialStore::remove(key);
        return written;
    }();
    return available;
}

// The predicate is tried before any event is handled, so a condition that already holds returns at
// once. The bound is checked between rounds only: a slow event handler can stretch the wait beyond
// it.
bool waitUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // qWait also carries out pending deleteLater() calls; where a caller further up still uses
        // such an object, loopUntil() is the one to take.
        QTest::qWait(10);
    }
    return true;
}

QString binDir()
{
    const QString fromEnv = qEnvironmentVariable("TORAVI_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv;
}

// The script collects its arguments in a ".tmp" file and renames it at the end, so a test that
// waits for recordFile to appear never reads half a list. Arguments "a" and "b c" give the two
// lines "a" and "b c"; no arguments give an empty file. The name of recordFile stands inside
// double quotes in the shell text, so it must not hold characters the shell treats specially
// there.
QString writeRecordingScript(const QString &path, const QString &recordFile)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile script(path);
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write("#!/bin/sh\n: > \"" + QFile::encodeName(recordFile)
                 + ".tmp\"\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \""
                 + QFile::encodeName(recordFile)
                 + ".tmp\"; done\n"
                   "mv \""
                 + QFile::encodeName(recordFile) + ".tmp\" \"" + QFile::encodeName(recordFile)
                 + "\"\n");
    // Closed before anyone runs it: the text is flushed, and Linux refuses to execute a file that
    // is still open for writing.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

namespace {
// Atomic because worker threads read it while exec() sets or clears it on its own thread.
std::atomic<QtMessageHandler> g_qtestHandler {nullptr};

void threadSafeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QtMessageHandler qtest = g_qtestHandler.load();
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application there is no main thread to compare with, and the message takes the
    // QtTest way.
    const bool otherThread = app && QThread::currentThread() != app->thread();
    if (!otherThread || (type != QtDebugMsg && type != QtInfoMsg)) {
        if (qtest)
            qtest(type, context, message);
        return;
    }
    static QBasicMutex mutex;
    // The whole line is put together before the lock is taken, so the lock covers just the write
    // and the flush, and lines of two workers do not mix.
    const QByteArray line = (type == QtDebugMsg ? QByteArrayLiteral("QDEBUG : (thread) ")
                                                : QByteArrayLiteral("QINFO  : (thread) "))
        + message.toUtf8() + '\n';
    QMutexLocker locker(&mutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}
} // namespace

int exec(QObject *test, int argc, char **argv)
{
    QTest::qInit(test, argc, argv);
    // qInit has put QtTest's handler in place; ours goes in front of it for the run.
    g_qtestHandler = qInstallMessageHandler(threadSafeMessage);
    const int result = QTest::qRun();
    // QtTest's handler goes back in place before qCleanup(), which thus finds things as qInit()
    // left them.
    qInstallMessageHandler(g_qtestHandler.exchange(nullptr));
    QTest::qCleanup();
    return result;
}

namespace {
// Runners handed to run() have an empty name and a null meta; registered ones carry their class
// name.
struct Registered
{
    QString name;
    TestRunner runner;
    const QMetaObject *meta;
};

// A local static, since registerTest() is called while other source files' statics are being
// initialised, when a list at namespace scope might not be constructed yet.
QList<Registered> &registry()
{
    static QList<Registered> runners;
    return runners;
}

// QTest options that take the next argument as their value.
const QStringList kValueOptions {"-o",
                                 "-eventdelay",
                                 "-keydelay",
                                 "-mousedelay",
                                 "-maxwarnings",
                                 "-iterations",
                                 "-median",
                                 "-minimumvalue",
                                 "-minimumtotal",
                                 "-perfcounter",
                                 "-eventcounter"};

bool hasTestFunction(const QMetaObject *meta, const QString &function)
{
    // Starting at methodOffset() leaves out inherited slots, so "deleteLater" does not count as a
    // test function of every class.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.parameterCount() == 0
            && QString::fromLatin1(method.name()) == function)
            return true;
    }
    return false;
}
} // namespace

// The return value exists so that the macro can initialise a static with the call, which makes it
// run before main.
bool registerTest(const char *name, TestRunner runner, const QMetaObject *meta)
{
    registry().append({QString::fromLatin1(name), runner, meta});
    return true;
}

// 0 only when every class passed. A sum of failures is no exit status: it wraps at 256.
static int runAll(const QList<Registered> &tests, int argc, char **argv)
{
    QList<QByteArray> options;
    QStringList functions;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith('-')) {
            options << arg;
            // The value is taken along with its option; otherwise the "out.txt" of "-o out.txt"
            // would be looked up as a test function.
            if (kValueOptions.contains(QString::fromLatin1(arg)) && i + 1 < argc)
                options << QByteArray(argv[++i]);
        } else {
            functions << QString::fromLocal8Bit(arg);
        }
    }
    bool allPassed = true;
    bool anyRun = false;
    for (const Registered &test : tests) {
        QList<QByteArray> args {QByteArray(argv[0])};
        args += options;
        bool wanted = functions.isEmpty();
        for (const QString &function : qAsConst(functions)) {
            QString name = function;
            // "Foo::bar:row1" becomes "bar:row1" for class Foo and is passed over for the others.
            if (name.contains(QLatin1String("::"))) {
                if (name.section(QLatin1String("::"), 0, 0) != test.name)
                    continue;
                name = name.section(QLatin1String("::"), 1);
            }
            // The row tag is cut off for the lookup only and stays in the argument: "bar:row1" is
            // looked up as "bar". With a null meta the functions are unknown, so the name is
            // passed on unchecked.
            if (!test.meta || hasTestFunction(test.meta, name.section(QLatin1Char(':'), 0, 0))) {
                args << name.toLocal8Bit();
                wanted = true;
            }
        }
        if (!wanted)
            continue;
        anyRun = true;
        // These point into the buffers of args, which must stay alive and unchanged until the
        // runner returns.
        QVector<char *> pointers;
        for (QByteArray &arg : args)
            pointers << arg.data();
        if (test.runner(pointers.size(), pointers.data()) != 0)
            allPassed = false;
    }
    // A mistyped function name ends as a failure here, not as a pass with nothing run.
    if (!anyRun) {
        fprintf(stderr, "No test class has %s\n", qPrintable(functions.join(QLatin1String(", "))));
        return 1;
    }
    return allPassed ? 0 : 1;
}

namespace {
// The goods pages reach each other through hooks their folders install at start-up; the ones
// that stand where a page once called another directly are there in every test too.
void installGoodsPageHooks()
{
    CommodityInfoWidget::installPane();
    CommodityExport::installService();
}
} // namespace

int runRegistered(int argc, char **argv)
{
    prepareHome();
    // Qt needs this attribute set before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The window manager opens the features' windows as it does in the program.
    FrameHooks::install();
    SingleLinePaste::install();
    MessagePopupOpeners::install();
    installGoodsPageHooks();
    return runAll(registry(), argc, argv);
}

// The same setup as runRegistered(), but for the runners given here; the registry is not
// consulted.
int run(int argc, char **argv, std::initializer_list<TestRunner> tests)
{
    prepareHome();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    FrameHooks::install();
    SingleLinePaste::install();
    MessagePopupOpeners::install();
    installGoodsPageHooks();
    QList<Registered> runners;
    for (TestRunner runner : tests)
        runners.append({QString(), runner, nullptr});
    return runAll(runners, argc, argv);
}

Answers::Answers(std::initializer_list<Question::Answer> answers)
{
    Question::resetSeam();
    add(answers);
    // The order matters: m_look may queue an answer for this very box, so the queue is checked
    // after it. A queued answer wins over the standing one in m_every, where -1 means none is set.
    Question::setHook([this](QDialog *box) {
        if (m_look)
            m_look(box);
        if (Question::pendingAnswers() > 0)
            return;
        if (m_every >= 0) {
            Question::answerNext({Question::Answer(m_every)});
            return;
        }
        ++m_beyond;
        // The reject waits for the event loop, and with the box as context it is dropped if the
        // box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->reject(); });
    });
}

Answers::~Answers()
{
    // The hook captures this object, so the seam must be cleared before the object is gone.
    Question::resetSeam();
}

bool loopUntil(const std::function<bool()> &predicate, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        // With a bound of 0 the predicate is tried once and no loop runs.
        if (clock.elapsed() >= timeoutMs)
            return false;
        // Qt leaves a deleteLater() posted at an outer loop level alone while a deeper loop runs,
        // which is what keeps the caller's objects alive here.
        QEventLoop slice;
        QTimer::singleShot(10, &slice, &QEventLoop::quit);
        slice.exec();
    }
    return true;
}

QStringList Answers::shown() const
{
    // One flat list, in which the borders between questions are lost; texts(n) keeps them apart.
    QStringList texts;
    for (const Question::Asked &asked : Question::asked())
        texts << asked.texts;
    return texts;
}

void Answers::add(std::initializer_list<Question::Answer> answers)
{
    Question::answerNext(QList<Question::Answer>(answers));
}

} // namespace TestSupport

namespace {

// Notes the toast's text each time it shows.
class ToastWatch : public QObject
{
public:
    // The toast may be deleted and made anew; each one gets its own watch.
    static ToastWatch &get()
    {
        // The watch is a child of its toast, so it dies with it and the QPointer turns null by
        // itself.
        static QPointer<ToastWatch> watch;
        QCusToolTip *toast = QCusToolTip::getInstance();
        if (!watch || watch->parent() != toast)
            watch = new ToastWatch(toast);
        return *watch;
    }
    QString shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The label is read at the moment of showing; a text changed while the toast is up is not
        // noted here, which is why shownToastText() asks a visible toast directly.
        if (event->type() == QEvent::Show) {
            if (auto *label = watched->findChild<QLabel *>(QStringLiteral("msgLabel")))
                shown = label->text();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ToastWatch(QObject *toast)
        : QObject(toast)
    {
        toast->installEventFilter(this);
    }
};

} // namespace

QString TestSupport::shownToastText()
{
    QCusToolTip *toast = QCusToolTip::getInstance();
    // Fetched even when the toast is visible, so that the watch is in place afterwards. A toast
    // that came and went before the first call of this or clearToast() is not remembered.
    ToastWatch &watch = ToastWatch::get();
    if (toast->isVisible()) {
        if (auto *label = toast->findChild<QLabel *>(QStringLiteral("msgLabel")))
            return label->text();
    }
    return watch.shown;
}

void TestSupport::clearToast()
{
    ToastWatch::get().shown.clear();
    // Hiding is needed as well: a toast still visible would give its label text again despite the
    // cleared note.
    QCusToolTip::getInstance()->hide();
}

namespace {
// The columns of dark pixels in a strip of the picture: the ink of its text.
QPair<int, int> inkColumns(const QImage &image, const QRect &strip)
{
    // Both stay -1 when the strip holds no dark pixel. One pixel darker than gray 160 (of 0 to
    // 255) marks a column, so the rest of it is skipped.
    int left = -1;
    int right = -1;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 160) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    }
    return {left, right};
}
} // namespace

TestSupport::CheckAllInk TestSupport::checkAllHeadInk(QHeaderView *header)
{
    const QImage shown = header->viewport()->grab().toImage();
    const int section = header->sectionViewportPosition(1);
    // Leaves out the first 28 and the last 2 pixel columns of section 1: a section at 50 that is
    // 100 wide is searched from 78 to 147.
    const QRect strip(section + 28, 0, header->sectionSize(1) - 30, header->height());
    const QPair<int, int> ink = inkColumns(shown, strip);

    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(13);
    QImage reference(120, header->height(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The text starts at x 10 with its baseline at y 25, so the header must be tall enough for
        // that line to fall inside the picture.
        painter.drawText(QPoint(10, 25), QStringLiteral("全选"));
    }
    const QPair<int, int> expected = inkColumns(reference, reference.rect());
    CheckAllInk result;
    result.left = ink.first;
    result.width = ink.second - ink.first;
    // Taking off the 10 leaves the gap between the text's origin and its first ink. With the
    // section at 40 and reference ink from column 11, the head's ink is expected at 40 + 30 + 1 =
    // 71.
    result.expectedLeft = section + 30 + (expected.first - 10);
    result.expectedWidth = expected.second - expected.first;
    return result;
}
