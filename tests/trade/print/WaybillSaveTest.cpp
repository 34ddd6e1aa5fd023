#include "WaybillFixture.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTempLabel.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "trade/print/TradeManagerWaybillTemplate.h"
#include "trade/print/TradeTemplateManagerWindow.h"

#include "tests/support/SmallDisk.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace WaybillFixture;

namespace {
std::unique_ptr<TradeTemplateManagerWindow> openPage()
{
    auto page = std::make_unique<TradeTemplateManagerWindow>();
    page->resize(1200, 800);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

// Moves the first print item of the shown template one pixel right and presses 保存.
void moveAndSave(TradeTemplateManagerWindow *page)
{
    TestSupport::clearToast();
    WaybillTempLabel *label = page->editor()->canvas()->itemLabel(0);
    QTest::keyClick(label->frame(), Qt::Key_Right);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_save")),
                      Qt::LeftButton);
}

// The first item's x of the first template, as the file on the disk holds it now.
int xOnDisk()
{
    waybillTemplateListInfo written;
    if (!WaybillTempData::readXmlFile(WaybillTempData::templateFilePath(), written, 96)
        || written.templates.isEmpty())
        return -1;
    return WaybillTempData::getDPimmTopixel(written.templates.at(0).labels.at(0).actualX);
}
} // namespace

// 保存 in 模板管理 writes the account's template file when pressed, whole or not at all, and says
// so when it cannot.
class WaybillSaveTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshAccount(); }
    void cleanup() { WaybillTempData::destroy(); }

    void saveWritesTheFileAtOnce();
    void saveOnAFullDiskSaysSoAndKeepsTheFileWhole();
    void saveOfAFileTooLargeForItsDiskNamesIt();
};

void WaybillSaveTest::saveWritesTheFileAtOnce()
{
    auto page = openPage();
    QVERIFY(page);
    const int before = page->editor()->canvas()->getWaybillLabelRect(0).x();
    QVERIFY(!QFile::exists(WaybillTempData::templateFilePath()));
    moveAndSave(page.get());
    // Read before the page or the store closes.
    QCOMPARE(xOnDisk(), before + 1);
    QTRY_COMPARE(TestSupport::shownToastText(), QStringLiteral("保存修改成功"));
    QVERIFY(page->isVisible());
}

void WaybillSaveTest::saveOnAFullDiskSaysSoAndKeepsTheFileWhole()
{
    TORAVI_SMALL_DISK(disk, 512);
    // The account's template folder stands on the small disk.
    QVERIFY(QFile::link(disk.path(), folder()));
    const auto unlink = qScopeGuard([] { QFile::remove(folder()); });
    auto page = openPage();
    QVERIFY(page);
    const int before = page->editor()->canvas()->getWaybillLabelRect(0).x();
    moveAndSave(page.get());
    QCOMPARE(xOnDisk(), before + 1);
    const QByteArray written = TestSupport::readFile(WaybillTempData::templateFilePath()).toUtf8();

    QVERIFY(disk.fillUp());
    moveAndSave(page.get());
    QTRY_COMPARE(TestSupport::shownToastText(),
                 QStringLiteral("磁盘空间不足，保存失败，请清理磁盘后重试"));
    QCOMPARE(TestSupport::readFile(WaybillTempData::templateFilePath()).toUtf8(), written);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList {".filler", "templeteInfo.xml"}));

    // The change is not lost: with room again the next 保存 writes it.
    disk.freeUp();
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_save")),
                      Qt::LeftButton);
    QCOMPARE(xOnDisk(), before + 2);
    QTRY_COMPARE(TestSupport::shownToastText(), QStringLiteral("保存修改成功"));
}

void WaybillSaveTest::saveOfAFileTooLargeForItsDiskNamesIt()
{
    auto page = openPage();
    QVERIFY(page);
    const int before = page->editor()->canvas()->getWaybillLabelRect(0).x();
    moveAndSave(page.get());
    QCOMPARE(xOnDisk(), before + 1);
    {
        // A file system whose files may not pass 4 KiB, as FAT32's stop at 4 GiB.
        rlimit previous {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        TestSupport::clearToast();
        QTest::keyClick(page->editor()->canvas()->itemLabel(0)->frame(), Qt::Key_Right);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_save")),
                          Qt::LeftButton);
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, handler);
    }
    QTRY_COMPARE(TestSupport::shownToastText(), QStringLiteral("文件超出磁盘允许的大小，保存失败"));
    QCOMPARE(xOnDisk(), before + 1);
}

TORAVI_TEST_CLASS(WaybillSaveTest)
#include "WaybillSaveTest.moc"
