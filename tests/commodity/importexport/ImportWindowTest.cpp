/*
 * Drives the import dialog as a user would, finding its widgets by object name, clicking them and
 * emitting their signals, while GoodsRoad::market() plays the server. Before a test init lays down
 * the same categories and clears the template folder, open() shows a fresh dialog, and cleanup
 * closes it and waits until it is gone. An offered file enters through signalDropFileName and has
 * to pass the name and size checks and a read of the import list before it is uploaded. Replies
 * must be queued and spies set up before the action that uses them.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/FileDropComponent.h"
#include "mainframe/TrayManagement.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/ShortLimitFor.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>

// "商品导入" against the fake: templates, the checks of an offered file and the upload.
class ImportWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void categoriesComeFromTheStore();
    void templatesAreStoredUnderSafeFreeNames();
    void templatesLandInTheChosenDownloadFolder();
    void templateNameFromTheServer_data();
    void templateNameFromTheServer();
    void offeredFilesAreChecked_data();
    void offeredFilesAreChecked();
    void acceptedFileJoinsTheQueue();
    void fileIsSentOnceTheServerAnswersAfterASilentListRead();
    void refusedUploadShowsTheServersText();
    void failedTemplateOrUploadSaysSo_data();
    void failedTemplateOrUploadSaysSo();
    void onlyOneFileIsTakenByDragging_data();
    void onlyOneFileIsTakenByDragging();

private:
    // The dialog gets no parent and nothing here deletes it: closing it has to end in its
    // deletion, which cleanup waits for through m_window. Call it once per test, since a second
    // call would drop the pointer to the first dialog.
    CommodityImportWindow *open()
    {
        m_window = new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
        m_window->show();
        return m_window;
    }
    // Needs an open dialog. The text is the label's raw rich text, so the tests see link targets
    // and escaped characters in it.
    QString message() const { return m_window->findChild<QLabel *>("messageLabel")->text(); }
    // Writes a file of exactly size bytes, all of them 'x', and returns its path. As no real
    // spreadsheet is inside, a file that is accepted here got through by its name and size. The
    // same name gives the same path again.
    QString file(const QString &name, qint64 size)
    {
        const QString path = ExchangeFixture::folder("offered") + QLatin1Char('/') + name;
        ExchangeFixture::write(path, QByteArray(int(size), 'x'));
        return path;
    }
    // A plain file where the template folder would be made.
    static QString blockedFolder() { return CommonUtils::getDownloadDirpath(); }
    // A QPointer, so it turns null by itself when the dialog is deleted. That is how the tests see
    // that closing, or following the view link, really ended the dialog.
    QPointer<CommodityImportWindow> m_window;
};

// The login has to come first because init files its categories under the logged-in account's
// name. If this check fails, Qt Test skips the tests of the class.
void ImportWindowTest::initTestCase()
{
    QVERIFY(GoodsRoad::loggedIn());
}

// Runs before each test and each data row, so no row sees the categories, templates or toast of
// the row before. When reset fails, QVERIFY returns and the test itself is not run.
void ImportWindowTest::init()
{
    QVERIFY(ExchangeFixture::reset());
    const QString account = CommonData::getInstance()->getUserInfo().userName;
    GoodsRoad::query("DELETE FROM supplyCateInfo");
    // The index makes the category code: R1110, R1111 and R1112. The third has an empty name, and
    // categoriesComeFromTheStore expects the dialog to leave it out.
    const QStringList names {"细类一", "细类二", ""};
    for (int i = 0; i < names.size(); ++i)
        GoodsRoad::query("INSERT INTO supplyCateInfo (account, firstCategoryCode, "
                         "firstCategoryName, secondyCategoryCode, secondyCategoryName, "
                         "thirdCategoryCode, fourCategoryCode, fourCategoryName, salesChannels) "
                         "VALUES (?, 'R1', '大类', 'R11', '中类', 'R111', ?, ?, '1')",
                         {account, QStringLiteral("R111%1").arg(i), names.at(i)});
    // The path may hold a plain file left by the "template not writable" row or a folder with
    // saved templates. QFile::remove takes away the file and removeRecursively the folder, so the
    // first template finds its plain name free.
    QFile::remove(blockedFolder());
    QDir(CommodityImportWindow::templateFolder()).removeRecursively();
    QCusToolTip::getInstance()->hide();
}

// Qt Test calls this after a failed test too. If a test has already made the dialog go away,
// m_window is null and there is nothing to close.
void ImportWindowTest::cleanup()
{
    if (m_window)
        m_window->close();
    // The deletion may come only when the event loop runs again, and QTRY_VERIFY keeps it running
    // while it waits. Without the wait the old dialog could still be alive when the next test
    // opens its own.
    QTRY_VERIFY(m_window.isNull());
    QFile::remove(blockedFolder());
}

void ImportWindowTest::categoriesComeFromTheStore()
{
    open();
    auto *box = m_window->findChild<QComboBox *>("categoryBox");
    // Three categories were stored but two are offered, as the one without a name is left out.
    // Entry 1 is therefore the second row, with code R1111 as its item data.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("细类二"));
    QCOMPARE(box->itemData(1).toString(), QStringLiteral("R1111"));
    // Nothing is chosen at the start, not even the first entry, and so the template button stays
    // disabled until a category is picked.
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(!m_window->findChild<QPushButton *>("templateBtn")->isEnabled());
    QCOMPARE(m_window->currentPage(), m_window->dropPage());
    QCOMPARE(m_window->windowTitle(), QStringLiteral("商品导入"));
    QCOMPARE(m_window->getCancelBtnPointer()->text(), QStringLiteral("关闭"));
}

// Downloads the same template twice. The second copy must not overwrite the first: R1110模板.xls is
// taken, so it becomes R1110模板(1).xls, and savedTemplatePath() follows the latest one.
void ImportWindowTest::templatesAreStoredUnderSafeFreeNames()
{
    open();
    auto *box = m_window->findChild<QComboBox *>("categoryBox");
    box->setCurrentIndex(0);
    auto *button = m_window->findChild<QPushButton *>("templateBtn");
    QVERIFY(button->isEnabled());
    FakeMarket &fake = GoodsRoad::market();
    const QString folder = CommodityImportWindow::templateFolder();
    button->click();
    // The first file has to be on disk before the second click. Otherwise the plain name could
    // still be free and no "(1)" would be needed.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/R1110模板.xls"), 10000);
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(folder + "/R1110模板(1).xls"), 10000);
    QCOMPARE(m_window->savedTemplatePath(), folder + "/R1110模板(1).xls");
    const QList<FakeRequest> asked = fake.requests();
    QString code;
    // Keeps the code of the last template request. Both clicks were made with entry 0 chosen, so
    // both asked for R1110.
    for (const FakeRequest &request : asked) {
        if (request.path.endsWith("/batch/downCateTemp.htm"))
            code = request.queryValue("categoryCode");
    }
    QCOMPARE(code, QStringLiteral("R1110"));
    // Another category: the folder button no longer points at the old file.
    box->setCurrentIndex(1);
    QVERIFY(m_window->savedTemplatePath().isEmpty());
}

// One folder for templates and exports: the one 偏好设置 shows, by default and once chosen.
void ImportWindowTest::templatesLandInTheChosenDownloadFolder()
{
    QString shown = CommonUtils::getDownloadDirpath();
    // With nothing chosen yet, the dialog's folder and the general download folder have to be the
    // same path.
    QCOMPARE(CommodityImportWindow::templateFolder(), shown);
    // Not made yet: the template makes it.
    QString chosen = ExchangeFixture::folder("chosen downloads") + "/new";
    // The setting is changed before the dialog opens. The last part of the path, "new", does not
    // exist yet, so the download also has to create it.
    CommonUtils::setDownloadDirParh(chosen);
    open();
    m_window->findChild<QComboBox *>("categoryBox")->setCurrentIndex(0);
    m_window->findChild<QPushButton *>("templateBtn")->click();
    // savedTemplatePath() is empty in a fresh dialog, so a non-empty value marks the end of this
    // download.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->savedTemplatePath().isEmpty(), 10000);
    const QString saved = m_window->savedTemplatePath();
    // The old folder is set again before the comparisons, because a failing QCOMPARE leaves the
    // function at once and would skip a line placed after it.
    CommonUtils::setDownloadDirParh(shown);
    QCOMPARE(saved, chosen + "/R1110模板.xls");
    QVERIFY(QFileInfo::exists(saved));
}

// Each row pairs a Content-Disposition value with the file name that has to come out. The name is
// chosen by the server, so it must never lead out of the template folder.
void ImportWindowTest::templateNameFromTheServer_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "attachment;filename=\"a.xls\""
                           << "a.xls";
    // Without a header there is no name to take, and the fixed name "temp" stands in.
    QTest::newRow("none") << ""
                          << "temp";
    // Two things are cut here: the folders, which leaves ".bashrc", and then the leading dot,
    // which would make a hidden file.
    QTest::newRow("a path") << "attachment;filename=\"../../.bashrc\""
                            << "bashrc";
    // Once C++ has read the literal, the header holds doubled backslashes. They count as folder
    // separators, so what follows the last one is kept. The space, the semicolon and "$(rm)" stay
    // as plain characters of the name, and the semicolon inside the quotes does not end it.
    QTest::newRow("backslashes") << "attachment;filename=\"..\\\\x\\\\b c;$(rm).xls\""
                                 << "b c;$(rm).xls";
    // Nothing is left of ".." once the dots are gone, so the name falls back to "temp" as it does
    // without a header.
    QTest::newRow("only dots") << "attachment;filename=\"..\""
                               << "temp";
}

void ImportWindowTest::templateNameFromTheServer()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    QCOMPARE(CommodityImportWindow::templateFileName(header), name);
}

void ImportWindowTest::offeredFilesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text"); // empty: accepted
    // 3M is 3 * 1024 * 1024 = 3145728 bytes, and the limit itself is already too much: 3145727
    // passes and 3145728 is refused.
    QTest::newRow("just under 3M") << "x.xls" << qint64(3145727) << "";
    QTest::newRow("exactly 3M") << "x.xls" << qint64(3145728) << "文件超过3M限制";
    // The suffix is compared with its case, so ".XLS" is refused just like ".xlsx". Both files are
    // tiny, which leaves the name as the only reason.
    QTest::newRow("upper-case suffix") << "x.XLS" << qint64(10) << "模板格式错误";
    QTest::newRow("xlsx") << "x.xlsx" << qint64(10) << "模板格式错误";
}

void ImportWindowTest::offeredFilesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, text);
    open();
    const QString path = file(name, size);
    auto *drop = m_window->findChild<FileDropComponent *>();
    // Emitting the component's signal stands for both ways of offering a file, the drop and the
    // file chooser, and needs no native dialog.
    emit drop->signalDropFileName(path);
    FakeMarket &fake = GoodsRoad::market();
    // An accepted file shows the progress page at once, before any answer. The row ends when the
    // upload request has reached the fake; acceptedFileJoinsTheQueue follows it further.
    if (text.isEmpty()) {
        QCOMPARE(m_window->currentPage(), m_window->progressPage());
        QVERIFY(fake.waitForRequests(ExchangeRoutes::uploadExcelPath, 1, 15000));
        return;
    }
    QCOMPARE(m_window->currentPage(), m_window->messagePage());
    QVERIFY2(message().contains(text), qPrintable(message()));
    // An upload would start asynchronously, so a count of 0 taken at once would prove little. The
    // pause gives a wrong request time to arrive.
    QTest::qWait(300);
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 0);
    // Its link leads back to the drop page.
    QMetaObject::invokeMethod(m_window->findChild<QLabel *>("messageLabel"),
                              "linkActivated",
                              Q_ARG(QString, "uploaderror"));
    QCOMPARE(m_window->currentPage(), m_window->dropPage());
    // Cancelling the file chooser changes nothing.
    emit drop->signalDropFileName(QString());
    QCOMPARE(m_window->currentPage(), m_window->dropPage());
}

void ImportWindowTest::acceptedFileJoinsTheQueue()
{
    open();
    // Set up before the file is offered, so that the signal cannot be missed.
    QSignalSpy finished(ControlManagerClass::getInstance(),
                        &ControlManagerClass::signalExcelUploadFInished);
    const QString path = file("商品 导入.xls", 2048);
    emit m_window->findChild<FileDropComponent *>()->signalDropFileName(path);
    // The same button changes its meaning with the state: "取消" while the upload runs and "关闭"
    // again once it has ended.
    QCOMPARE(m_window->getCancelBtnPointer()->text(), QStringLiteral("取消"));
    QVERIFY(finished.wait(15000));
    const QList<ExchangeRoutes::Upload> uploads = GoodsRoad::market().exchange().uploads();
    // The fake's record shows what really arrived: one file, its name with the Chinese characters
    // and the space unharmed, and all 2048 bytes.
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().fileName, QStringLiteral("商品 导入.xls"));
    QCOMPARE(uploads.first().body.size(), 2048);
    // The signal carries the local path first and then the server's file id, so a listener can
    // match the two.
    QCOMPARE(finished.first().at(0).toString(), path);
    QCOMPARE(finished.first().at(1).toString(), uploads.first().fileId);
    QCOMPARE(m_window->findChild<QProgressBar *>("progressBar")->value(), 100);
    QCOMPARE(m_window->findChild<QLabel *>("percentLabel")->text(), QStringLiteral("100%"));
    QCOMPARE(m_window->getCancelBtnPointer()->text(), QStringLiteral("关闭"));
    // The view link closes the dialog and opens the import history.
    QSignalSpy pages(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QMetaObject::invokeMethod(
        m_window->findChild<QLabel *>("progressLabel"), "linkActivated", Q_ARG(QString, "lookin"));
    QTRY_VERIFY(m_window.isNull());
    QCOMPARE(pages.size(), 1);
    // The page type is compared as int so that a failing comparison prints both numbers.
    QCOMPARE(int(pages.first().at(0).value<pageType>()), int(PageImportRecord));
}

// A list read that met silence stops nothing for later: once the server answers, the next file
// offered is sent and its own answer tells. The tray keeps the program's online state, as it
// does in the running program.
void ImportWindowTest::fileIsSentOnceTheServerAnswersAfterASilentListRead()
{
    TrayManagement tray;
    FakeMarket &fake = GoodsRoad::market();
    // A failing check returns from the middle of the test. The guard still releases the held reply
    // then, so that it does not stay open for the next test.
    const auto release = qScopeGuard([&fake] { fake.releaseHeld(); });
    open();
    const QString path = file("again.xls", 2048);
    auto *drop = m_window->findChild<FileDropComponent *>();
    {
        // The limit of 300 is tied to this block and to the import list path. It has ended when
        // the second file is offered, so that attempt runs under the normal limit.
        ShortLimitFor limit(fake, ExchangeRoutes::importRecordsPath, 300);
        fake.queueReply(ExchangeRoutes::importRecordsPath, FakeReply::held());
        emit drop->signalDropFileName(path);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentPage(), m_window->messagePage(), 15000);
    }
    QVERIFY2(message().startsWith(QStringLiteral("网络异常，上传失败")), qPrintable(message()));
    fake.releaseHeld();
    // The silent list read came before the upload and stopped it, so the fake must not have
    // received any file yet.
    QCOMPARE(fake.requestCount(ExchangeRoutes::uploadExcelPath), 0);

    QSignalSpy queued(ControlManagerClass::getInstance(),
                      &ControlManagerClass::signalExcelUploadFInished);
    QMetaObject::invokeMethod(m_window->findChild<QLabel *>("messageLabel"),
                              "linkActivated",
                              Q_ARG(QString, "uploaderror"));
    // The same path is offered again after the link has led back to the drop page. The fake has no
    // held reply queued any more and answers both the list read and the upload.
    emit drop->signalDropFileName(path);
    QVERIFY2(queued.wait(15000), qPrintable(message()));
    const QList<ExchangeRoutes::Upload> uploads = fake.exchange().uploads();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().fileName, QStringLiteral("again.xls"));
    // The file id in the signal has to be the one the fake gave this upload, which ties the result
    // to the second attempt.
    QCOMPARE(queued.first(), (QList<QVariant> {path, uploads.first().fileId}));
    const QString shown = m_window->findChild<QLabel *>("progressLabel")->text();
    QVERIFY2(shown.startsWith(QStringLiteral("文件上传成功，已加入导入队列")), qPrintable(shown));
}

void ImportWindowTest::refusedUploadShowsTheServersText()
{
    // The queued reply takes the place of the fake's normal answer for the next upload request,
    // which is why it is queued before the file is offered. It is used up by a.xls.
    GoodsRoad::market().queueReply(ExchangeRoutes::uploadExcelPath,
                                   FakeReply::json({{"errorMsg", "<b>模板已过期</b>"}}));
    open();
    emit m_window->findChild<FileDropComponent *>()->signalDropFileName(file("a.xls", 10));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->currentPage(), m_window->messagePage(), 15000);
    // The label shows rich text with a link in it, so the server's words have to be escaped: "<b>"
    // must appear as "&lt;b&gt;" and not turn into formatting.
    QVERIFY(message().contains("&lt;b&gt;模板已过期&lt;/b&gt;"));
    QVERIFY(message().contains("uploaderror"));
    // A second file sends its own name.
    QMetaObject::invokeMethod(m_window->findChild<QLabel *>("messageLabel"),
                              "linkActivated",
                              Q_ARG(QString, "uploaderror"));
    emit m_window->findChild<FileDropComponent *>()->signalDropFileName(file("b.xls", 10));
    // The refused request was answered from the queue and is not in the record of uploads, so
    // b.xls is both the first and the only entry.
    QTRY_COMPARE_WITH_TIMEOUT(GoodsRoad::market().exchange().uploads().size(), 1, 15000);
    QCOMPARE(GoodsRoad::market().exchange().uploads().first().fileName, QStringLiteral("b.xls"));
}

void ImportWindowTest::failedTemplateOrUploadSaysSo_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("toast"); // empty: the message page tells
    // The start of the name, "template" or "upload", and the ending "unanswered" choose the
    // branches in the test below. A renamed row would take another path.
    QTest::newRow("template lost") << "template lost"
                                   << "下载失败，请重试";
    QTest::newRow("template not writable") << "template not writable"
                                           << "下载失败，请重试";
    // An upload left unanswered is not a failure (ImportUnknownResultTest).
    QTest::newRow("upload lost") << "upload lost"
                                 << "";
    QTest::newRow("template unanswered") << "template unanswered"
                                         << "下载失败，请重试";
}

void ImportWindowTest::failedTemplateOrUploadSaysSo()
{
    QFETCH(QString, failure);
    QFETCH(QString, toast);
    FakeMarket &fake = GoodsRoad::market();
    // A server that stays silent is given up at the request time limit, shortened here.
    const bool silent = failure.endsWith(QLatin1String("unanswered"));
    // Checks first that no earlier test has left a changed limit behind, since the guard below
    // sets the default again and not a remembered value.
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    if (silent)
        RequestTimeLimit::setInterval(300);
    // Covers every way out of the function, the early return of the upload rows and failed checks
    // included. The limit is shared by the whole process, so a leftover 300 would shorten later
    // requests.
    const auto restore = qScopeGuard([&fake] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        fake.releaseHeld();
    });
    open();
    if (failure.startsWith(QLatin1String("upload"))) {
        fake.queueReply(ExchangeRoutes::uploadExcelPath,
                        silent ? FakeReply::heldStatus(503) : FakeReply::httpStatus(503));
        emit m_window->findChild<FileDropComponent *>()->signalDropFileName(file("a.xls", 10));
        QTRY_COMPARE_WITH_TIMEOUT(m_window->currentPage(), m_window->messagePage(), 15000);
        // A failed upload tells on the message page and offers a retry through the "uploaderror"
        // link, and the fake must not have recorded a file.
        QVERIFY2(message().startsWith(QStringLiteral("上传失败，")), qPrintable(message()));
        QVERIFY(message().contains("'uploaderror'>请重试</a>。"));
        QCOMPARE(fake.exchange().uploads().size(), 0);
        return;
    }
    // Three causes with the same outcome: an error status, a reply held back beyond the time
    // limit, and a plain file sitting where the folder has to be made. init has cleared that path,
    // so the file can be written there.
    if (failure == QLatin1String("template lost"))
        fake.queueReply(ExchangeRoutes::templatePath, FakeReply::httpStatus(503));
    else if (silent)
        fake.queueReply(ExchangeRoutes::templatePath, FakeReply::heldStatus(503));
    else
        ExchangeFixture::write(blockedFolder(), "in the way");
    m_window->findChild<QComboBox *>("categoryBox")->setCurrentIndex(0);
    m_window->findChild<QPushButton *>("templateBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(ExchangeFixture::toastText(), toast, 10000);
    // After a failure there is no saved path to point the folder button at, and the dialog stays
    // on the drop page, ready for another try.
    QVERIFY(m_window->savedTemplatePath().isEmpty());
    QCOMPARE(m_window->currentPage(), m_window->dropPage());
}

void ImportWindowTest::onlyOneFileIsTakenByDragging_data()
{
    QTest::addColumn<QStringList>("names"); // a name ending in "/" is a folder
    QTest::addColumn<bool>("taken");
    QTest::newRow("one spreadsheet") << QStringList {"a.xls"} << true;
    // Dragging looks at the number and kind of items, not at the suffix. The .txt file is taken
    // here and left to the dialog's own check, which wants .xls.
    QTest::newRow("one file of another kind") << QStringList {"a.txt"} << true;
    QTest::newRow("two files") << QStringList {"a.xls", "b.xls"} << false;
    QTest::newRow("a folder") << QStringList {"sheets/"} << false;
    QTest::newRow("no file") << QStringList {} << false;
}

void ImportWindowTest::onlyOneFileIsTakenByDragging()
{
    QFETCH(QStringList, names);
    QFETCH(bool, taken);
    open();
    auto *drop = m_window->findChild<FileDropComponent *>();
    const QString folder = ExchangeFixture::folder("dragged");
    QList<QUrl> urls;
    for (const QString &name : qAsConst(names)) {
        const QString path = folder + QLatin1Char('/') + name;
        // The entries must really exist on disk, because a local URL alone does not tell a folder
        // from a file.
        if (name.endsWith(QLatin1Char('/')))
            QDir().mkpath(path);
        else
            ExchangeFixture::write(path, "x");
        urls << QUrl::fromLocalFile(path);
    }
    QMimeData mime;
    // For the row without a file the data holds plain text that merely looks like a file name.
    // With no URLs in it, the drag has to be turned down.
    if (!urls.isEmpty())
        mime.setUrls(urls);
    else
        mime.setText("a.xls");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the event directly and returns when it has been handled, so the accepted
    // flag can be read on the next line.
    QApplication::sendEvent(drop, &enter);
    QCOMPARE(enter.isAccepted(), taken);
    if (!taken)
        return;
    // The drop hands the file's own path on; the checks of the dialog follow.
    QSignalSpy offered(drop, &FileDropComponent::signalDropFileName);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(drop, &dropped);
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().first().toString(), urls.first().toLocalFile());
}

TORAVI_TEST_CLASS(ImportWindowTest)
#include "ImportWindowTest.moc"
