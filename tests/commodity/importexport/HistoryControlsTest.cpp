/*
 * Shows the import and export history pages as real widgets, sends them mouse events, and checks
 * what comes out: calendar bounds, table geometry, usage reports, URLs handed to the desktop and
 * the painted links. Two recorders collect results: m_desktop receives file URLs through
 * QDesktopServices, and m_reports receives the signals of BurPointDataManager. Both are hooked up
 * once in initTestCase and emptied by init before a test row runs. Export rows go into the
 * exportInfo table and import rows come from a scripted market reply, so both have to be in place
 * before the page is made. Page, data store, toast and navigation index are partly shared
 * singletons, which is why tests put back what they change.
 */
#include "ExchangeFixture.h"

#include "app/CommonData.h"
#include "commodity/importexport/CommodityManagerExportTableView.h"
#include "commodity/importexport/CommodityManagerExportWidget.h"
#include "commodity/importexport/CommodityManagerImportTableView.h"
#include "commodity/importexport/CommodityManagerImportWidget.h"
#include "commodity/importexport/ComnodityManagerImportTableModel.h"
#include "commodity/importexport/openFileDelegate.h"
#include "commodity/kit/GoodsPageState.h"
#include "platform/FontSubstitution.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/QCusToolTip.h"
#include "widgets/pickers/BackPaintWidget.h"
#include "widgets/pickers/QCalendarTimeEdit.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include <QScopeGuard>

#include <memory>

// Where the desktop was asked to go.
class DesktopRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by the name given in initTestCase, so it has to stay a slot
    // called open that takes one QUrl.
    void open(const QUrl &url) { urls << url; }

public:
    // Kept in the order of opening; init empties it, so a test compares the whole list with what
    // its own click should open.
    QList<QUrl> urls;
};

// The history pages' controls: the calendars' ranges, the usage reports and the open links.
class HistoryControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    // Qt Test pairs a function with its data by name: the _data slot fills the table, then the
    // slot without the suffix runs once per row, with init and cleanup around it.
    void tablesKeepTheirGeometry_data();
    void tablesKeepTheirGeometry();
    void calendarsOfferTheirRangeBeforeOpening_data();
    void calendarsOfferTheirRangeBeforeOpening();
    void onlyALeftPressSetsTheRange_data();
    void onlyALeftPressSetsTheRange();
    void controlsReportTheirCodes_data();
    void controlsReportTheirCodes();
    void listTabChoosesTheClickReport_data();
    void listTabChoosesTheClickReport();
    void exportLinksOpenTheFileOrItsFolder_data();
    void exportLinksOpenTheFileOrItsFolder();
    void exportLinksStandWhole_data();
    void exportLinksStandWhole();
    void linksOfAnExportWithoutFileAreGreyed();

private:
    // One of the two pages, made fresh.
    static std::unique_ptr<QWidget> page(const QString &kind)
    {
        // Any kind other than "import" gives the export page. The caller owns the page, which is
        // destroyed when the test function returns.
        std::unique_ptr<QWidget> made;
        if (kind == QLatin1String("import"))
            made = std::make_unique<CommodityManagerImportWidget>();
        else
            made = std::make_unique<CommodityManagerExportWidget>();
        // Size and show come before the return because callers measure cells and click by pixel,
        // which needs a laid-out table.
        made->resize(1100, 500);
        made->show();
        return made;
    }
    static TimeSelectWidget *range(QWidget *page)
    {
        // The lookup goes by object name, so renaming timeSelect in a page would make this return
        // null.
        return page->findChild<TimeSelectWidget *>(QStringLiteral("timeSelect"));
    }
    static void logExport(const QString &id, const QString &folder, const QString &name, int state)
    {
        // The row is filed under the logged-in user's account. Note the order: the function takes
        // folder before name, while the statement binds fileName before fileStoreDirectory. In
        // these tests state 5 stands for a finished export, 4 for a failed one and 2 for one not
        // finished.
        GoodsRoad::query("INSERT INTO exportInfo (account, reqID, fileName, fileStoreDirectory, "
                         "exportTime, exportStatus) VALUES (?, ?, ?, ?, ?, ?)",
                         {CommonData::getInstance()->getUserInfo().userName,
                          id,
                          name,
                          folder,
                          QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss"),
                          state});
    }
    // Presses and releases the left button over a link of the operation column.
    static void clickLink(QTableView *view, int row, int column, int left, int width)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the view. The point is the middle of the link: with left 87 and width 70 it lies 87 + 35
        // = 122 pixels right of the cell's left edge.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        const QPoint at(cell.left() + left + width / 2, cell.center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    static QString toastText()
    {
        // A hidden toast counts as no toast, so a text left in the label from an earlier row is
        // not mistaken for a new warning.
        auto *label = QCusToolTip::getInstance()->findChild<QLabel *>(QStringLiteral("msgLabel"));
        return QCusToolTip::getInstance()->isVisible() && label ? label->text() : QString();
    }

    // Registered as the handler for file URLs from initTestCase to cleanupTestCase, so it has to
    // live at least that long.
    DesktopRecorder m_desktop;
    // One entry per report, led by "click" or "visit" and followed by the signal's text arguments
    // in their own order: page, module, element, title for a click, but title, page, path for a
    // visit.
    QList<QStringList> m_reports;
};

void HistoryControlsTest::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions. The login is needed because
    // logExport files its rows under the current user's name.
    QVERIFY(GoodsRoad::loggedIn());
    // From here on file URLs reach the recorder and no real program or file manager is started.
    // Other schemes are not covered.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
    BurPointDataManager *reports = BurPointDataManager::getInstance();
    connect(reports,
            &BurPointDataManager::clickReported,
            this,
            [this](const QString &page,
                   const QString &module,
                   const QString &element,
                   const QString &title,
                   const QJsonObject &extra) {
                // The report is stored before the check on extra. QVERIFY inside a lambda only
                // leaves the lambda, but the failure is still counted against the running test.
                m_reports << QStringList {"click", page, module, element, title};
                QVERIFY(extra.isEmpty());
            });
    connect(reports,
            &BurPointDataManager::visitReported,
            this,
            [this](const QString &title, const QString &page, const QString &path) {
                m_reports << QStringList {"visit", title, page, path};
            });
}

void HistoryControlsTest::cleanupTestCase()
{
    // Unhooked before m_desktop is destroyed with the test object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Drops both connections made in initTestCase, since the singleton outlives this object.
    BurPointDataManager::getInstance()->disconnect(this);
    // Takes back the chooser that controlsReportTheirCodes installed; it is static and would
    // otherwise stay for whatever runs next.
    ComnodityManagerImportTableModel::setFileChooser(nullptr);
}

void HistoryControlsTest::init()
{
    QVERIFY(ExchangeFixture::reset());
    m_desktop.urls.clear();
    m_reports.clear();
    // The toast is a singleton too; left visible by a "moved file" row, it would make toastText
    // report a warning in the next one.
    QCusToolTip::getInstance()->hide();
}

void HistoryControlsTest::cleanup()
{
    // Done here and not at the end of the test that sets the replies, because cleanup also runs
    // after a row that failed and returned early.
    GoodsRoad::market().clearScriptedReplies(ExchangeRoutes::importRecordsPath);
}

void HistoryControlsTest::tablesKeepTheirGeometry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("widths"); // -1: the column that stretches
    // Widths are listed by logical column.
    QTest::newRow("import") << "import" << QList<int> {70, 402, 201, 160, 310, -1};
    // The export table's sections are at least 170 wide; its file name gives way to the links.
    QTest::newRow("export") << "export" << QList<int> {170, -1, 284, 170, 170};
}

void HistoryControlsTest::tablesKeepTheirGeometry()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, widths);
    const std::unique_ptr<QWidget> shown = page(kind);
    auto *table = shown->findChild<QTableView *>(QStringLiteral("tableView"));
    QList<int> actual;
    QHeaderView *header = table->horizontalHeader();
    for (int i = 0; i < widths.size(); ++i) {
        // The last column can stretch through the header's stretchLastSection flag as well as
        // through its resize mode, so both are asked. A stretched width depends on the page's size
        // and is therefore recorded as -1.
        const bool stretches = header->sectionResizeMode(i) == QHeaderView::Stretch
            || (i == widths.size() - 1 && header->stretchLastSection());
        actual << (stretches ? -1 : table->columnWidth(i));
    }
    QCOMPARE(actual, widths);
    QCOMPARE(table->horizontalHeader()->height(), 38);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 38);
    QVERIFY(table->verticalHeader()->isHidden());
    QVERIFY(!table->horizontalHeader()->sectionsClickable());
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(table->alternatingRowColors());
    // Only the end of the sheet is compared, so the rules before it may change; this one has to
    // stay last.
    QVERIFY(table->styleSheet().endsWith("QTableView{border-width:1px;}"));
}

void HistoryControlsTest::calendarsOfferTheirRangeBeforeOpening_data()
{
    QTest::addColumn<QString>("kind");
    // True presses the start edit, false the end edit.
    QTest::addColumn<bool>("onStart");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    // "now" and "3 years" are measured at the press; dates mean their midnight.
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("latest");
    // Both pages go through the same five cases, giving ten rows; the kind in the row's name tells
    // them apart.
    for (const QString &kind : {QStringLiteral("import"), QStringLiteral("export")}) {
        const QByteArray k = kind.toLatin1();
        QTest::newRow(k + ": start, nothing chosen") << kind << true << ""
                                                     << ""
                                                     << "3 years"
                                                     << "now";
        QTest::newRow(k + ": start, end chosen") << kind << true << ""
                                                 << "2024-05-10"
                                                 << "3 years"
                                                 << "2024-05-10";
        // The start already chosen does not limit its own calendar: with 2024-05-01 in the edit
        // the earliest day is still three years back, and only the end date sets the latest.
        QTest::newRow(k + ": start, both chosen") << kind << true << "2024-05-01"
                                                  << "2024-05-10"
                                                  << "3 years"
                                                  << "2024-05-10";
        QTest::newRow(k + ": end, nothing chosen") << kind << false << ""
                                                   << ""
                                                   << "3 years"
                                                   << "now";
        // The mirror case: the chosen start becomes the earliest day for the end, and the latest
        // stays the moment of the press.
        QTest::newRow(k + ": end, start chosen") << kind << false << "2024-05-01"
                                                 << ""
                                                 << "2024-05-01"
                                                 << "now";
    }
}

void HistoryControlsTest::calendarsOfferTheirRangeBeforeOpening()
{
    QFETCH(QString, kind);
    QFETCH(bool, onStart);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    QFETCH(QString, earliest);
    QFETCH(QString, latest);
    const std::unique_ptr<QWidget> shown = page(kind);
    TimeSelectWidget *dates = range(shown.get());
    // Both texts are set before the press, because the range is expected to be worked out from
    // them at that moment.
    dates->getLineEditStarttimePointer()->setText(startText);
    dates->getLineEditEndtimePointer()->setText(endText);
    QCalendarTimeEdit *edit
        = onStart ? dates->getLineEditStarttimePointer() : dates->getLineEditEndtimePointer();
    // The page reads the clock itself during the press, so the exact value is unknown; the times
    // taken on either side enclose it.
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mousePress(edit, Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime();
    const auto check = [&](const QString &expected, const QDateTime &actual) {
        // A second of slack on both sides allows for a dropped fraction: a press at 12:00:05.900
        // may come back as 12:00:05.000, which is still later than 12:00:04.900.
        if (expected == QLatin1String("now"))
            return actual >= before.addSecs(-1) && actual <= after.addSecs(1);
        if (expected == QLatin1String("3 years"))
            return actual >= before.addYears(-3).addSecs(-1)
                && actual <= after.addYears(-3).addSecs(1);
        return actual == QDateTime(QDate::fromString(expected, "yyyy-MM-dd"), QTime(0, 0));
    };
    QVERIFY2(check(earliest, edit->calendarMinDate()),
             qPrintable(edit->calendarMinDate().toString(Qt::ISODate)));
    QVERIFY2(check(latest, edit->calendarMaxDate()),
             qPrintable(edit->calendarMaxDate().toString(Qt::ISODate)));
    // The press went on to the edit: its calendar is open.
    QVERIFY(edit->popWidget() && edit->popWidget()->isVisible());
    // The open calendar is closed before its page is destroyed at the end of the row.
    edit->hideCalendarTimeWidget();
}

void HistoryControlsTest::onlyALeftPressSetsTheRange_data()
{
    // The Qt enums travel as plain ints, and the test casts them back when it builds the event.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    // button is the one that caused the event, buttons those held afterwards. So a left release
    // has LeftButton here and NoButton held, while a drag has no causing button but the left one
    // held.
    QTest::addColumn<int>("buttons");
    // Whether the event should replace both bounds of the calendar.
    QTest::addColumn<bool>("limited");
    QTest::newRow("left press") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton)
                                << int(Qt::LeftButton) << true;
    QTest::newRow("right press") << int(QEvent::MouseButtonPress) << int(Qt::RightButton)
                                 << int(Qt::RightButton) << false;
    QTest::newRow("left release") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton)
                                  << int(Qt::NoButton) << false;
    QTest::newRow("double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton)
                                  << int(Qt::LeftButton) << false;
    QTest::newRow("drag") << int(QEvent::MouseMove) << int(Qt::NoButton) << int(Qt::LeftButton)
                          << false;
}

void HistoryControlsTest::onlyALeftPressSetsTheRange()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, buttons);
    QFETCH(bool, limited);
    for (const QString &kind : {QStringLiteral("import"), QStringLiteral("export")}) {
        const std::unique_ptr<QWidget> shown = page(kind);
        for (QCalendarTimeEdit *edit : {range(shown.get())->getLineEditStarttimePointer(),
                                        range(shown.get())->getLineEditEndtimePointer()}) {
            // Marker bounds that no computed range can equal: with both edits empty a left press
            // gives three years ago to now, so any change away from 2000 and 2001 shows.
            const QDateTime oldMin(QDate(2000, 1, 1), QTime(0, 0));
            const QDateTime oldMax(QDate(2001, 1, 1), QTime(0, 0));
            edit->setCalendarMinDate(oldMin);
            edit->setCalendarMaxDate(oldMax);
            QMouseEvent event(QEvent::Type(type),
                              QPointF(5, 5),
                              Qt::MouseButton(button),
                              Qt::MouseButtons(buttons),
                              Qt::NoModifier);
            // sendEvent delivers at once and runs the event filters on the edit as well, so the
            // bounds can be read on the next line.
            QApplication::sendEvent(edit, &event);
            // Compared with limited, so the check works both ways: a left press has to change the
            // bound, and the other events have to leave it alone.
            QCOMPARE(edit->calendarMaxDate() != oldMax, limited);
            QCOMPARE(edit->calendarMinDate() != oldMin, limited);
            // Hidden whatever the event was, so a calendar opened by a press is gone before the
            // next edit is tried.
            edit->hideCalendarTimeWidget();
        }
    }
}

void HistoryControlsTest::controlsReportTheirCodes_data()
{
    QTest::addColumn<QString>("kind");
    // "visit", "search" or "link N", where the last digit is the link's number counted from the
    // left.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("report");
    const QString imported = QStringLiteral("商品-导入的商品");
    const QString exported = QStringLiteral("商品-导出的商品");
    QTest::newRow("import page shown")
        << "import"
        << "visit" << QStringList {"visit", imported, "SPDRSP", "ToraviAssist://GZT/SPGLFL/SPDRSP"};
    QTest::newRow("import search")
        << "import"
        << "search" << QStringList {"click", "SPDRSP", "DRLB", "SP04020002", imported};
    QTest::newRow("import download link")
        << "import"
        << "link 0" << QStringList {"click", "SPDRSP", "DRLB", "SP04020001", imported};
    QTest::newRow("export page shown")
        << "export"
        << "visit" << QStringList {"visit", exported, "SPDCSP", "ToraviAssist://GZT/SPGLFL/SPDCSP"};
    QTest::newRow("export search")
        << "export"
        << "search" << QStringList {"click", "SPDCSP", "DCLB", "SP05020004", exported};
    QTest::newRow("export open link")
        << "export"
        << "link 0" << QStringList {"click", "SPDCSP", "DCLB", "SP05020002", exported};
    QTest::newRow("export open-folder link")
        << "export"
        << "link 1" << QStringList {"click", "SPDCSP", "DCLB", "SP05020003", exported};
}

void HistoryControlsTest::controlsReportTheirCodes()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    QFETCH(QStringList, report);
    FakeMarket &fake = GoodsRoad::market();
    const QString folder = ExchangeFixture::folder("reports");
    ExchangeFixture::write(folder + "/done.csv", "x");
    // Both kinds of history are prepared whichever page the row asks for, so either page ends up
    // with exactly one line to click.
    logExport("R1", folder, "done.csv", 5);
    fake.setAlwaysReply(
        ExchangeRoutes::importRecordsPath,
        FakeReply::json(
            {{"returnFlag", "Y"},
             {"fileList",
              QJsonArray {QJsonObject {
                  {"fileName", "a.xls"},
                  {"dealStatus", "30"},
                  {"fileUrl", fake.url(ExchangeRoutes::importResultPrefix + "A.xls")}}}}}));
    // A chooser that answers immediately, so that the click on the import link is not held up by a
    // dialog.
    ComnodityManagerImportTableModel::setFileChooser([] { return QString(); });
    const std::unique_ptr<QWidget> shown = page(kind);
    auto *table = shown->findChild<QTableView *>(QStringLiteral("tableView"));
    // The import list arrives as a reply to a request, so the row may appear some time after the
    // page is shown. The clicks below need row 0 to exist.
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, 10000);
    // Discards what was reported while the page opened, leaving only the report of the control
    // under test.
    m_reports.clear();
    if (control == QLatin1String("visit")) {
        // The page is held as a plain QWidget; both pages have to derive from
        // LogOutWidgetInterFace for this cast to succeed.
        dynamic_cast<LogOutWidgetInterFace *>(shown.get())->visitReport();
    } else if (control == QLatin1String("search")) {
        shown->findChild<QPushButton *>(QStringLiteral("searchBtn"))->click();
    } else if (kind == QLatin1String("import")) {
        // The links sit in column 5 of the import table but in column 4 of the export table.
        clickLink(table, 0, 5, 12, 50);
    } else {
        // "link 1" gives 1, so the click's link starts at 12 + 75 = 87 pixels into the cell; link
        // 0 starts at 12.
        const int link = control.right(1).toInt();
        clickLink(table, 0, 4, 12 + 75 * link, 70);
    }
    // The whole list is compared, so a control that reports twice fails just as one that stays
    // silent.
    QCOMPARE(m_reports, QList<QStringList> {report});
}

void HistoryControlsTest::listTabChoosesTheClickReport_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("tab");
    // Empty where the list shown has no report of its own, as with index 2.
    QTest::addColumn<QList<QStringList>>("reports");
    const QList<QStringList> none;
    QTest::newRow("import, on sale")
        << "import" << 0
        << QList<QStringList> {{"click", "SPXSCS", "CZGN", "SP02010019", "商品-线上出售"}};
    QTest::newRow("import, for sale")
        << "import" << 1
        << QList<QStringList> {{"click", "SPXSDS", "CZGN", "SP03010019", "商品-线上待售"}};
    QTest::newRow("import, other list") << "import" << 2 << none;
    QTest::newRow("export, on sale")
        << "export" << 0
        << QList<QStringList> {{"click", "SPXSCS", "CZGN", "SP02010020", "商品-线上出售"}};
    QTest::newRow("export, for sale")
        << "export" << 1
        << QList<QStringList> {{"click", "SPXSDS", "CZGN", "SP03010020", "商品-线上待售"}};
    QTest::newRow("export, other list") << "export" << 2 << none;
}

void HistoryControlsTest::listTabChoosesTheClickReport()
{
    QFETCH(QString, kind);
    QFETCH(int, tab);
    QFETCH(QList<QStringList>, reports);
    const std::unique_ptr<QWidget> shown = page(kind);
    // The reports depend on this shared index, not on anything in the page, so it is set just
    // before the call.
    GoodsPageState::getInstance()->setNavigationIndex(tab);
    m_reports.clear();
    if (auto *imports = qobject_cast<CommodityManagerImportWidget *>(shown.get()))
        imports->clickData();
    else
        qobject_cast<CommodityManagerExportWidget *>(shown.get())->clickData();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the index changed for later tests.
    GoodsPageState::getInstance()->setNavigationIndex(0);
    QCOMPARE(m_reports, reports);
}

void HistoryControlsTest::exportLinksOpenTheFileOrItsFolder_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("fileName");
    // Affects only the folder as stored in the export's record.
    QTest::addColumn<bool>("trailingSlash");
    QTest::addColumn<int>("state");
    // Whether the file is really written to disk.
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("opened"); // "file", "folder" or nothing
    QTest::addColumn<bool>("warned");
    QTest::newRow("open") << "plain"
                          << "商品.csv" << false << 5 << true << 0 << "file" << false;
    QTest::newRow("open folder") << "plain"
                                 << "商品.csv" << false << 5 << true << 1 << "folder" << false;
    QTest::newRow("folder with spaces")
        << "my exports"
        << "a b.csv" << false << 5 << true << 1 << "folder" << false;
    QTest::newRow("folder held with a slash at its end, open")
        << "slash"
        << "s.csv" << true << 5 << true << 0 << "file" << false;
    QTest::newRow("folder held with a slash at its end, folder")
        << "slash"
        << "s.csv" << true << 5 << true << 1 << "folder" << false;
    QTest::newRow("moved file, open") << "gone"
                                      << "g.csv" << false << 5 << false << 0 << "" << true;
    QTest::newRow("moved file, folder") << "gone"
                                        << "g.csv" << false << 5 << false << 1 << "" << true;
    // The file exists here, yet nothing opens and no warning shows: the export's state decides
    // before the disk does.
    QTest::newRow("not finished") << "running"
                                  << "r.csv" << false << 2 << true << 0 << "" << false;
    // A program is only ever shown in its folder.
    QTest::newRow("a launcher") << "launcher"
                                << "run.sh" << false << 5 << true << 0 << "folder" << false;
}

void HistoryControlsTest::exportLinksOpenTheFileOrItsFolder()
{
    QFETCH(QString, folderName);
    QFETCH(QString, fileName);
    QFETCH(bool, trailingSlash);
    QFETCH(int, state);
    QFETCH(bool, present);
    QFETCH(int, link);
    QFETCH(QString, opened);
    QFETCH(bool, warned);
    const QString folder = ExchangeFixture::folder(folderName);
    if (present)
        ExchangeFixture::write(folder + "/" + fileName, "csv");
    // Only the stored folder gets the slash, while the expected URLs are built from the plain one.
    // A record ending in "slash/" therefore has to give ".../slash/s.csv" for the file, without a
    // double slash, and ".../slash" for the folder.
    logExport("L1", trailingSlash ? folder + "/" : folder, fileName, state);
    const std::unique_ptr<QWidget> shown = page("export");
    auto *table = shown->findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(table->model()->rowCount(), 1);
    clickLink(table, 0, 4, 12 + 75 * link, 70);
    // Stays empty when opened names neither, which then demands that the desktop was not called at
    // all.
    QList<QUrl> expected;
    if (opened == QLatin1String("file"))
        expected << QUrl::fromLocalFile(folder + "/" + fileName);
    else if (opened == QLatin1String("folder"))
        expected << QUrl::fromLocalFile(folder);
    QCOMPARE(m_desktop.urls, expected);
    QCOMPARE(toastText(), warned ? QStringLiteral("文件已被删除或迁移") : QString());
}

// "打开文件夹" stands whole inside the visible table, in the program's own font.
void HistoryControlsTest::exportLinksStandWhole_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("the main window's first width") << 1282;
    QTest::newRow("narrower") << 1100;
    QTest::newRow("wider") << 1600;
}

void HistoryControlsTest::exportLinksStandWhole()
{
    QFETCH(int, width);
    const QFont before = QApplication::font();
    // Installed before the font is set, so that the family name below is resolved with the
    // substitutions in place.
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    // Restores the font on the early returns of the QVERIFY macros too. Being declared before
    // page, it runs after the page has been destroyed.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    logExport("W1", ExchangeFixture::folder("links"), "a.csv", 5);
    CommodityManagerExportWidget page;
    page.resize(width, 500);
    page.show();
    // Waiting for exposure makes sure the layout is done before cells are measured.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView *view = page.tableView();
    QTRY_COMPARE(view->model()->rowCount(), 1);
    const QRect cell = view->visualRect(view->model()->index(0, 4));
    // Taken from the view's own font, since both the link rectangles and the needed text widths
    // are worked out from it.
    const QFontMetrics metrics(view->font());
    const QStringList texts {QStringLiteral("打开"), QStringLiteral("打开文件夹")};
    for (int link = 0; link < 2; ++link) {
        const QRect rect = openFileDelegate::linkRect(cell, link, metrics);
        const int needed = metrics.horizontalAdvance(texts.at(link));
        QVERIFY2(
            rect.width() >= needed,
            qPrintable(
                QStringLiteral("%1: %2 < %3").arg(texts.at(link)).arg(rect.width()).arg(needed)));
        // QRect::right() is the last pixel inside, left + width - 1, hence <= against the cell but
        // < against a width: a viewport 1000 wide ends at pixel 999. Both are checked because a
        // cell may itself run past the visible table.
        QVERIFY2(rect.right() <= cell.right() && rect.right() < view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 ends at %2, the cell at %3, the table at %4")
                                .arg(texts.at(link))
                                .arg(rect.right())
                                .arg(cell.right())
                                .arg(view->viewport()->width())));
    }
}

// A failed export has no file: its links read greyed, lighter than the row's text, where a
// finished one's are blue.
void HistoryControlsTest::linksOfAnExportWithoutFileAreGreyed()
{
    const QString folder = ExchangeFixture::folder("grey");
    // Two records that differ in state, one finished and one failed, so both looks are in the same
    // picture.
    logExport("G1", folder, "done.csv", 5);
    logExport("G2", folder, "failed.csv", 4);
    CommodityManagerExportWidget page;
    page.resize(1282, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView *view = page.tableView();
    QTRY_COMPARE(view->model()->rowCount(), 2);
    // The grabbed picture has the viewport's origin, so rectangles from visualRect and linkRect
    // apply to it directly once scaled.
    const QImage shot = view->viewport()->grab().toImage();
    // On a dense screen the picture has more pixels than the widget has units: at ratio 2 a
    // rectangle's top of 10 is picture row 20.
    const qreal ratio = shot.devicePixelRatio();
    // The darkest pixel in rect of the picture: where the text is drawn.
    const auto darkest = [&shot, ratio](const QRect &rect) {
        // Starts from white, so a rectangle with nothing darker in it yields white. Edge pixels of
        // smoothed text are paler than its core, and taking the darkest passes over them.
        QColor found(Qt::white);
        for (int y = int(rect.top() * ratio); y <= int(rect.bottom() * ratio); ++y) {
            for (int x = int(rect.left() * ratio); x <= int(rect.right() * ratio); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.lightness() < found.lightness())
                    found = c;
            }
        }
        return found;
    };
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < 2; ++row) {
        // The model is asked which row has live links, so the test does not rely on the order in
        // which the two exports are listed.
        const bool live = view->model()->index(row, 4).data(Qt::UserRole).toBool();
        // The file name in column 1 is ordinary row text and serves as the yardstick for the
        // greyed links.
        const QColor name = darkest(view->visualRect(view->model()->index(row, 1)));
        for (int link = 0; link < 2; ++link) {
            const QColor text = darkest(openFileDelegate::linkRect(
                view->visualRect(view->model()->index(row, 4)), link, metrics));
            const QString seen = QStringLiteral("row %1 link %2: %3, the row's text %4")
                                     .arg(row)
                                     .arg(link)
                                     .arg(text.name(), name.name());
            // Blue text needs its blue part more than 100 above its red, which black or grey, with
            // equal parts, cannot reach. Greyed text needs almost no colour and a clear distance
            // from the name: if the name's lightness is 50, the link's has to be above 110.
            if (live)
                QVERIFY2(text.blue() > text.red() + 100, qPrintable(seen));
            else
                QVERIFY2(text.saturation() < 30 && text.lightness() > name.lightness() + 60,
                         qPrintable(seen));
        }
    }
}

// The .moc include that follows is needed because the Q_OBJECT classes are defined in a .cpp and
// not in a header.
TORAVI_TEST_CLASS(HistoryControlsTest)
#include "HistoryControlsTest.moc"
