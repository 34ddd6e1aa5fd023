#include "ExchangeFixture.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/CommodityManagerImportWidget.h"
#include "commodity/importexport/FileDropComponent.h"
#include "commodity/importexport/cmExportDialog.h"

#include <QTest>

#include <memory>

// Outside any namespace: the macros declare the loaders where they stand.
static void dropManagerPictures()
{
    Q_CLEANUP_RESOURCE(manager);
}

static void restoreManagerPictures()
{
    Q_INIT_RESOURCE(manager);
}

// The import and export windows open from the goods manager, whose pictures a program that
// links it has from its start; they are taken away here, so each window shows only what it
// loads itself.
class ImportExportPicturesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWindowFindsItsPictures_data();
    void everyWindowFindsItsPictures();
};

void ImportExportPicturesTest::initTestCase()
{
    QVERIFY(ExchangeFixture::reset());
    dropManagerPictures();
}

void ImportExportPicturesTest::cleanupTestCase()
{
    restoreManagerPictures();
}

void ImportExportPicturesTest::everyWindowFindsItsPictures_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name :
         {"drop area", "import window", "export rules", "export history", "import history"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void ImportExportPicturesTest::everyWindowFindsItsPictures()
{
    QFETCH(QString, window);
    TestSupport::PictureWatch watch;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("drop area"))
        shown.reset(new FileDropComponent);
    else if (window == QLatin1String("import window"))
        shown.reset(new CommodityImportWindow(QStringLiteral("CommodityImportWindow")));
    else if (window == QLatin1String("export rules"))
        shown.reset(new cmExportDialog(QStringLiteral("cmExportDialog")));
    else if (window == QLatin1String("export history"))
        shown.reset(new CommodityManagerExportWidget);
    else
        shown.reset(new CommodityManagerImportWidget);
    // Deleted here, not by its own close.
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    shown->resize(qMax(shown->width(), 600), qMax(shown->height(), 300));
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QTest::qWait(20);
    expectNoPictureMissing(TestSupport::missingSheetPictures(shown.get()) + watch.missing());
}

TORAVI_TEST_CLASS(ImportExportPicturesTest)
#include "ImportExportPicturesTest.moc"
