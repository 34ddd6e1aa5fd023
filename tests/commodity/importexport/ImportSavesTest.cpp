/*
 * Downloads an import result or an import template from the fake server into a full disk, under a
 * file size limit or into a missing folder, and checks the message shown and what is left on disk.
 * Each data row names the kind of file, the place, the size and the expected failure. The single
 * test function prepares the place, starts the save, waits for the toast and then looks at the
 * file. A scope guard undoes the changed download folder and the limit however the test ends.
 */
#include "ExchangeFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmallDisk.h"

#include "app/CommonData.h"
#include "app/CommonUtils.h"
#include "app/SavedFile.h"
#include "commodity/importexport/CommodityImportRecordsQuery.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>

#include <memory>

// An import result and an import template saved where there is no room, past the file size its
// file system takes, or into a folder that does not exist yet: "saved" only when it is on the
// disk, and a failure named by its cause.
class ImportSavesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void savesSayWhatBecameOfTheFile_data();
    void savesSayWhatBecameOfTheFile();
};

void ImportSavesTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

void ImportSavesTest::init()
{
    QVERIFY(ExchangeFixture::reset());
    // The template rows choose index 0 in the category box, so a category has to be there once the
    // fixture is reset.
    ExchangeFixture::keepOneImportCategory();
}

void ImportSavesTest::savesSayWhatBecameOfTheFile_data()
{
    QTest::addColumn<bool>("importTemplate"); // else an import's result file
    QTest::addColumn<QString>("where"); // "full", "limit" or "new folder"
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("failure"); // empty: saved
    // The expected texts come from SavedFile itself, so the rows check that the right cause is
    // named and do not depend on the wording.
    const QString full = SavedFile::failureText(SavedFile::Outcome::DiskFull);
    const QString large = SavedFile::failureText(SavedFile::Outcome::TooLarge);
    // A small file stays in the write buffer until the commit, which reports no failure there.
    QTest::newRow("result, small, full disk") << false << "full" << 100 << full;
    QTest::newRow("result, large, full disk") << false << "full" << 64 * 1024 << full;
    // 64 KiB is four times the 16 KiB limit set in the test, so the write is bound to cross it.
    QTest::newRow("result, past the file size limit") << false << "limit" << 64 * 1024 << large;
    QTest::newRow("result, into a new folder") << false << "new folder" << 100 << "";
    QTest::newRow("template, small, full disk") << true << "full" << 100 << full;
    QTest::newRow("template, past the file size limit") << true << "limit" << 64 * 1024 << large;
}

void ImportSavesTest::savesSayWhatBecameOfTheFile()
{
    QFETCH(bool, importTemplate);
    QFETCH(QString, where);
    QFETCH(int, bytes);
    QFETCH(QString, failure);
    TORAVI_SMALL_DISK(disk, 64);
    if (where == QLatin1String("full"))
        QVERIFY(disk.fillUp());
    const QString folder
        = where == QLatin1String("full") ? disk.path() : ExchangeFixture::folder("saves");
    const QByteArray body(bytes, 'r');
    FakeMarket &fake = GoodsRoad::market();
    std::unique_ptr<FileSizeLimit> limit;
    // The limit holds as long as the object lives. It is set only just before the download starts,
    // so that preparing the reply and the window is not affected; in the other rows the call does
    // nothing.
    const auto limitNow = [&limit, where] {
        if (where == QLatin1String("limit"))
            limit = std::make_unique<FileSizeLimit>(16 * 1024);
    };
    QString path;
    QPointer<CommodityImportWindow> window;
    QString downloads = CommonUtils::getDownloadDirpath();
    // A failed check returns from the function at once, so the clean-up cannot stand at its end.
    // Declared after the variables it uses, the guard runs before they are destroyed.
    const auto restore = qScopeGuard([&] {
        limit.reset();
        CommonUtils::setDownloadDirParh(downloads);
        if (window)
            window->close();
    });
    // An old message would end the wait below before this save has reported anything.
    TestSupport::clearToast();
    if (importTemplate) {
        QString chosen = folder;
        CommonUtils::setDownloadDirParh(chosen);
        fake.queueReply(ExchangeRoutes::templatePath,
                        FakeReply::raw(body, "application/vnd.ms-excel")
                            .withHeader("Content-Disposition", "attachment;filename=\"t.xls\""));
        window = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
        window->show();
        window->findChild<QComboBox *>("categoryBox")->setCurrentIndex(0);
        // The template goes into the download folder under the name given in the reply's
        // Content-Disposition header, here t.xls.
        path = folder + "/t.xls";
        limitNow();
        window->findChild<QPushButton *>("templateBtn")->click();
    } else {
        const QString file = ExchangeRoutes::importResultPrefix + "R.xls";
        fake.queueReply(file, FakeReply::raw(body, "application/vnd.ms-excel"));
        // Two folder levels are missing in the "new folder" row, and both have to be created for
        // the save to succeed.
        path = folder
            + (where == QLatin1String("new folder") ? "/新目录/下一层/结果.xls" : "/结果.xls");
        limitNow();
        // A true result does not mean saved: it is expected in the failing rows as well. The
        // outcome comes later with the toast.
        QVERIFY(CommodityImportRecordsQuery::getInstance()->downloadFile(path, fake.url(file)));
    }
    // On success the two saves speak differently: the template has a fixed text, the result a text
    // made from its path. On failure both show the text of the cause.
    const QString told = failure.isEmpty()
        ? (importTemplate ? QStringLiteral("下载成功") : FileDialogs::savedText(path))
        : failure;
    QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::shownToastText().isEmpty(), 10000);
    QCOMPARE(TestSupport::shownToastText(), told);
    // Lifted before the file is read back and the remaining checks run, since only the save was to
    // meet it.
    limit.reset();
    if (failure.isEmpty()) {
        QCOMPARE(ExchangeFixture::read(path), body);
        return;
    }
    // Nothing half written stands under the name.
    QVERIFY(!QFileInfo::exists(path));
    if (where == QLatin1String("full"))
        QCOMPARE(QDir(disk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    // There is a window only in the template rows. After a failed save it must not remember a
    // path, as no file stands there.
    if (window)
        QVERIFY(window->savedTemplatePath().isEmpty());
}

TORAVI_TEST_CLASS(ImportSavesTest)
#include "ImportSavesTest.moc"
