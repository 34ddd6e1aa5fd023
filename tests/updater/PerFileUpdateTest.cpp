#define QTEST_QPA_MOUSE_HANDLING
#include "FakeMarket.h"
#include "UpdaterFixture.h"
#include "tests/support/TestSupport.h"
#include "updater/DownloadWidget.h"
#include "updater/UpdaterResources.h"
#include "widgets/Question.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using Updater::DownloadWidget;
using namespace UpdaterFixture;

namespace {

QString md5(const QByteArray &content)
{
    return QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size();
}

} // namespace

// The file-by-file update from an MD5 catalogue, against files the fake serves.
class PerFileUpdateTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void fetchesWhatDiffersFromTheProgramFolderAndCopiesIt();
    void upToDateCatalogueShowsTheSuccessPage();
    void unsafeCatalogueIsRefused_data();
    void unsafeCatalogueIsRefused();
    void fileThatDoesNotArriveAsListedIsNotCopied();
    void fileThatCannotBeReplacedOffersRetry();
    void deleteDirRemovesEverything();

private:
    std::unique_ptr<DownloadWidget> makeWindow();

    FakeMarket m_market;
    QMutex m_mutex;
    QHash<QString, QByteArray> m_served; // path below /files/ -> content
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_work;
    int m_quits = 0;
};

void PerFileUpdateTest::initTestCase()
{
    QVERIFY(m_market.start());
    qputenv("TORAVI_SERVER_OVERRIDE", m_market.baseUrl().toUtf8());
    m_market.setPrefixHandler("GET", QStringLiteral("/files/"), [this](const FakeRequest &request) {
        const QString path = request.path.mid(QStringLiteral("/files/").size());
        // A relative redirect, resolved against the address asked.
        if (path == QLatin1String("sub/c.txt"))
            return FakeReply::httpStatus(302, "moved").withHeader("Location", "../moved/c.txt");
        QMutexLocker lock(&m_mutex);
        if (!m_served.contains(path))
            return FakeReply::httpStatus(404, "missing");
        return FakeReply::raw(m_served.value(path), "application/octet-stream");
    });
    Updater::initResources();
    DownloadWidget::setQuitFunction([this] { ++m_quits; });
}

void PerFileUpdateTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path() + QStringLiteral("/program");
    m_work = m_dir->path() + QStringLiteral("/work");
    QDir().mkpath(m_program);
    m_quits = 0;
    m_market.clearRequests();
    QMutexLocker lock(&m_mutex);
    m_served.clear();
}

void PerFileUpdateTest::cleanupTestCase()
{
    // A quit still pending must not end the event loops of the classes after this one.
    DownloadWidget::setQuitFunction([] {});
    m_market.stop();
}

std::unique_ptr<DownloadWidget> PerFileUpdateTest::makeWindow()
{
    auto window = std::make_unique<DownloadWidget>(
        QStringLiteral("1.1.1.1"), QString(), QString(), m_market.url(QStringLiteral("/files")));
    window->setApplicationFolder(m_program);
    window->show();
    return window;
}

void PerFileUpdateTest::fetchesWhatDiffersFromTheProgramFolderAndCopiesIt()
{
    QVERIFY(writeFile(m_program + QStringLiteral("/a.txt"), "same"));
    QVERIFY(writeFile(m_program + QStringLiteral("/b.txt"), "old b"));
    {
        QMutexLocker lock(&m_mutex);
        m_served = {{QStringLiteral("b.txt"), "new b"},
                    {QStringLiteral("moved/c.txt"), "new c"},
                    {QStringLiteral("D.txt"), "new d"},
                    {QStringLiteral("ToraviAssistUpdate.exe"), "updater"}};
    }
    QJsonObject sub;
    sub.insert(QStringLiteral("c.txt"), md5("new c"));
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("a.txt"), md5("same"));
    catalogue.insert(QStringLiteral("b.txt"), md5("new b"));
    catalogue.insert(QStringLiteral("sub"), sub);
    // Upper-case digests never match the file on disk, so the file is always fetched.
    catalogue.insert(QStringLiteral("D.txt"), md5("new d").toUpper());
    catalogue.insert(QStringLiteral("ToraviAssistUpdate.exe"), md5("updater"));
    catalogue.insert(QStringLiteral("ignored"), 5);

    // Started from elsewhere: the comparison is with the program folder all the same.
    QVERIFY(writeFile(m_dir->path() + QStringLiteral("/elsewhere/b.txt"), "new b"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir->path() + QStringLiteral("/elsewhere"));
    auto window = makeWindow();
    TestSupport::Answers answers;
    window->toUpdate(catalogue, m_work);
    QDir::setCurrent(previous);

    QCOMPARE(answers.asked(), 0);
    QStringList fetched;
    for (const FakeRequest &request : m_market.requests())
        fetched << request.path;
    fetched.sort();
    QCOMPARE(fetched,
             QStringList({QStringLiteral("/files/D.txt"),
                          QStringLiteral("/files/ToraviAssistUpdate.exe"),
                          QStringLiteral("/files/b.txt"),
                          QStringLiteral("/files/moved/c.txt"),
                          QStringLiteral("/files/sub/c.txt")}));
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/b.txt")), QStringLiteral("new b"));
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/sub/c.txt")),
             QStringLiteral("new c"));
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/D.txt")), QStringLiteral("new d"));
    QCOMPARE(TestSupport::readFile(m_work + QStringLiteral("/sub/c.txt")), QStringLiteral("new c"));
    // The updater's own file is fetched but never copied; its share still completes the bar.
    QVERIFY(!QFile::exists(m_program + QStringLiteral("/ToraviAssistUpdate.exe")));
    QCOMPARE(window->shownProgress(), 1.0);
    QCOMPARE(window->statusText(), QStringLiteral("更新成功"));
    QVERIFY(!window->progressViewShown());
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("sureBtn"))->isVisible());
    QVERIFY(!window->quitRequested());
}

void PerFileUpdateTest::upToDateCatalogueShowsTheSuccessPage()
{
    QVERIFY(writeFile(m_program + QStringLiteral("/a.txt"), "same"));
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("a.txt"), md5("same"));
    auto window = makeWindow();
    TestSupport::Answers answers {Question::Answer::Yes};
    window->toUpdate(catalogue, m_work);
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().startsWith(QStringLiteral("更新成功|已是最新版本|")));
    QVERIFY(m_market.requests().isEmpty());
    QCOMPARE(window->statusText(), QStringLiteral("更新成功"));
    QVERIFY(!window->progressViewShown());
}

void PerFileUpdateTest::unsafeCatalogueIsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("dot-dot") << "../evil.txt" << false;
    QTest::newRow("dot-dot in a folder") << ".." << true;
    QTest::newRow("absolute") << "/tmp/evil.txt" << false;
    QTest::newRow("backslash") << "lib\\evil.txt" << false;
    QTest::newRow("empty") << "" << true;
}

void PerFileUpdateTest::unsafeCatalogueIsRefused()
{
    QFETCH(QString, key);
    QFETCH(bool, inFolder);
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("fine.txt"), md5("x"));
    if (inFolder) {
        QJsonObject folder;
        folder.insert(key, md5("x"));
        catalogue.insert(QStringLiteral("lib"), folder);
    } else {
        catalogue.insert(key, md5("x"));
    }
    auto window = makeWindow();
    TestSupport::Answers answers {Question::Answer::Yes};
    window->toUpdate(catalogue, m_work);
    QCOMPARE(answers.asked(), 1);
    QVERIFY(askedTexts().startsWith(QStringLiteral("更新失败|更新文件列表有误|")));
    QVERIFY(m_market.requests().isEmpty());
    QVERIFY(window->quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/evil.txt")));
}

void PerFileUpdateTest::fileThatDoesNotArriveAsListedIsNotCopied()
{
    QVERIFY(writeFile(m_program + QStringLiteral("/b.txt"), "old b"));
    {
        QMutexLocker lock(&m_mutex);
        m_served = {{QStringLiteral("b.txt"), "something else"}};
    }
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("b.txt"), md5("new b"));
    catalogue.insert(QStringLiteral("gone.txt"), md5("gone"));
    auto window = makeWindow();
    TestSupport::Answers answers {Question::Answer::Yes};
    window->toUpdate(catalogue, m_work);
    QCOMPARE(answers.asked(), 1);
    QVERIFY2(askedTexts().startsWith(QStringLiteral("更新失败|更新下载失败|")),
             qPrintable(askedTexts()));
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/b.txt")), QStringLiteral("old b"));
    QVERIFY(window->quitRequested());
    QTRY_COMPARE(m_quits, 1);
}

void PerFileUpdateTest::fileThatCannotBeReplacedOffersRetry()
{
    // A folder where the file should go cannot be replaced by the file.
    QDir().mkpath(m_program + QStringLiteral("/a.txt"));
    QDir().mkpath(m_program + QStringLiteral("/b.txt"));
    {
        QMutexLocker lock(&m_mutex);
        m_served = {{QStringLiteral("a.txt"), "new a"}, {QStringLiteral("b.txt"), "new b"}};
    }
    QJsonObject catalogue;
    catalogue.insert(QStringLiteral("a.txt"), md5("new a"));
    catalogue.insert(QStringLiteral("b.txt"), md5("new b"));
    auto window = makeWindow();
    // First the running-program hint: retried ("重试") once the obstacle is gone. Then the hint
    // naming the second file: the user quits ("退出").
    TestSupport::Answers answers {Question::Answer::Yes, Question::Answer::No};
    answers.onAsked([this, &answers](QDialog *) {
        if (answers.asked() == 0)
            QDir(m_program + QStringLiteral("/a.txt")).removeRecursively();
    });
    window->toUpdate(catalogue, m_work);
    QCOMPARE(answers.asked(), 2);
    QVERIFY2(askedTexts(0).contains(QStringLiteral("检测到平台助手正在运行")),
             qPrintable(askedTexts(0)));
    QVERIFY(askedTexts(0).contains(QStringLiteral("|重试|退出")));
    QVERIFY2(askedTexts(1).contains(QStringLiteral("文件[b.txt]正在被使用")),
             qPrintable(askedTexts(1)));
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/a.txt")), QStringLiteral("new a"));
    QVERIFY(QFileInfo(m_program + QStringLiteral("/b.txt")).isDir());
    QVERIFY(window->quitRequested());
    QTRY_COMPARE(m_quits, 1);
}

void PerFileUpdateTest::deleteDirRemovesEverything()
{
    const QString folder = m_dir->path() + QStringLiteral("/old");
    QVERIFY(writeFile(folder + QStringLiteral("/a/b/c.txt"), "x"));
    QVERIFY(writeFile(folder + QStringLiteral("/.hidden"), "x"));
    QVERIFY(QFile::link(m_program, folder + QStringLiteral("/link")));
    QVERIFY(writeFile(m_program + QStringLiteral("/kept.txt"), "kept"));
    auto window = makeWindow();
    QVERIFY(window->deleteDir(folder));
    QVERIFY(!QFileInfo::exists(folder));
    // A link is removed, never followed.
    QCOMPARE(TestSupport::readFile(m_program + QStringLiteral("/kept.txt")),
             QStringLiteral("kept"));
    QVERIFY(window->deleteDir(QString()));
    QVERIFY(window->deleteDir(m_dir->path() + QStringLiteral("/none")));
}

TORAVI_TEST_CLASS(PerFileUpdateTest)
#include "PerFileUpdateTest.moc"
