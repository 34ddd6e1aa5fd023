/*
 * Checks that undecorated windows open centred on the available area when nothing placed them,
 * keep a place the program gave them, and stand on the screen where Qt believes they stand. Two
 * tests draw their windows from one table of factories, windows(), and compare mapToGlobal() with
 * the true position from OpenboxDisplay::onScreen(). QTest runs the slots in the order they are
 * declared, which matters here: the bare display comes first, then the first call of
 * underOpenbox() starts the window manager, which stays until cleanupTestCase(). The placement
 * object is installed for the whole run of the class.
 */
#include "tests/support/OpenboxDisplay.h"
#include "tests/support/TestSupport.h"

#include "appcenter/AppFullTipsDialog.h"
#include "appcenter/ServiceAuthorityAccountDlg.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "commodity/batch/CMBusinessCodeTipsWindow.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMClassifyTipsWindow.h"
#include "commodity/batch/CMInventoryTipsWindow.h"
#include "commodity/batch/CMPriceTipsWindow.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/batch/CMSellingPointTipsWindow.h"
#include "commodity/batch/CMTemplateTipsWindow.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/importexport/cmExportDialog.h"
#include "commodity/kit/CMDownloadPromptWindow.h"
#include "commodity/kit/CMFullDownloadPromptWindow.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "commodity/kit/CMUploadPromptWindow.h"
#include "commodity/manager/CommodityManagerSearchDialog.h"
#include "login/mac_LogInTipsWidget.h"
#include "message/MessageCenterWindow.h"
#include "netdiag/TestNetDlg.h"
#include "settings/AboutToraviDlg.h"
#include "settings/AboutToraviWindow.h"
#include "settings/AgencySetDlg.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/ConnectResultDlg.h"
#include "settings/LoginSettingDlg.h"
#include "settings/ProxySetWidget.h"
#include "settings/SystemsetWindow.h"
#include "settings/UpdateHint.h"
#include "settings/UpdateTipWindow.h"
#include "settings/skinManageWindow.h"
#include "telemetry/crashInfoUpload.h"
#include "trade/kit/MergeSetWindow.h"
#include "widgets/ToraviHintDialog.h"
#include "widgets/WaitDialog.h"
#include "widgets/dialogs/UndecoratedPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

#include <functional>
#include <memory>

namespace {
using Factory = std::function<QWidget *()>;

QString describe(const QWidget *window)
{
    // Each later arg() fills the lowest number still open, so the size, though printed ahead of
    // the positions as %7 and %8, has to be passed last.
    return QStringLiteral("%1 (%2) %7x%8 at %3,%4, on the screen at %5,%6")
        .arg(QString::fromLatin1(window->metaObject()->className()), window->objectName())
        .arg(window->mapToGlobal(QPoint(0, 0)).x())
        .arg(window->mapToGlobal(QPoint(0, 0)).y())
        .arg(OpenboxDisplay::onScreen(window).x())
        .arg(OpenboxDisplay::onScreen(window).y())
        .arg(window->width())
        .arg(window->height());
}

// Every shown undecorated window stands where the program believes it stands, wholly inside the
// available area.
QStringList misplacedWindows()
{
    QStringList misplaced;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible() || !UndecoratedPlacement::isUndecorated(window))
            continue;
        const QRect believed(window->mapToGlobal(QPoint(0, 0)), window->size());
        // Two separate faults count: a window moved without Qt knowing, such as one believed at
        // (100, 80) but standing at (105, 80), and one that Qt knows correctly but that reaches
        // outside the available area.
        if (OpenboxDisplay::onScreen(window) != believed.topLeft() || !area.contains(believed))
            misplaced << describe(window);
    }
    return misplaced;
}
} // namespace

// Lets QTest keep a Factory in a data column and fetch it again. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

class UndecoratedPlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // On the bare display first, then under openbox.
    void unplacedWindowsOpenCentred_data() { windows(); }
    void unplacedWindowsOpenCentred();
    void everyUndecoratedWindowStandsWhereTheProgramBelievesIt_data() { windows(); }
    void everyUndecoratedWindowStandsWhereTheProgramBelievesIt();
    void windowsTheProgramPlacesKeepTheirPlace();

private:
    static void windows();
    // openbox on the display from the first call on; false (with the test skipped) without it.
    bool underOpenbox();

    // Null until underOpenbox() is first called, and kept from then on even if the start failed.
    std::unique_ptr<OpenboxDisplay> m_openbox;
    // Clears itself if the placement object is destroyed before cleanupTestCase() deletes it.
    QPointer<UndecoratedPlacement> m_placement;
};

void UndecoratedPlacementTest::initTestCase()
{
    // As the program does at its start; the other classes here run without it.
    m_placement = UndecoratedPlacement::install();
}

bool UndecoratedPlacementTest::underOpenbox()
{
    // One attempt for the whole class: a failed start leaves the object in place with its failure
    // text, so later cases skip with the same reason and neither try nor warn again.
    if (!m_openbox) {
        m_openbox = std::make_unique<OpenboxDisplay>();
        if (!m_openbox->start())
            qWarning().noquote() << m_openbox->failure();
    }
    return m_openbox->failure().isEmpty();
}

void UndecoratedPlacementTest::cleanupTestCase()
{
    // Does nothing if no case asked for openbox. Deleting the placement object afterwards leaves
    // the test classes that follow without it.
    m_openbox.reset();
    delete m_placement.data();
}

// Holds factories rather than windows, so a window is built only when its row runs, and afresh for
// each of the two tests.
void UndecoratedPlacementTest::windows()
{
    QTest::addColumn<Factory>("make");
    // False for a window that sizes itself again once it shows (its edges can be dragged).
    QTest::addColumn<bool>("centred");
    // The lambda is wrapped in Factory by hand because QTest takes the type of the streamed value
    // as it is, and it must match the column's type.
    QTest::newRow("商品导入") << Factory([] {
        return new CommodityImportWindow(QStringLiteral("CommodityImportWindow"));
    }) << true;
    QTest::newRow("高级搜索") << Factory([] { return new CommodityManagerSearchDialog; }) << true;
    QTest::newRow("批量价格") << Factory([] {
        return new CMPriceTipsWindow(QStringLiteral("CMPriceTipsWindow"));
    }) << true;
    QTest::newRow("CMBusinessCodeTipsWindow") << Factory([] {
        return new CMBusinessCodeTipsWindow(QStringLiteral("CMBusinessCodeTipsWindow"));
    }) << true;
    QTest::newRow("CMBusinessTittleTipsWindow") << Factory([] {
        return new CMBusinessTittleTipsWindow(QStringLiteral("CMBusinessTittleTipsWindow"));
    }) << true;
    QTest::newRow("CMClassifyTipsWindow")
        << Factory([] { return new CMClassifyTipsWindow(QStringLiteral("CMClassifyTipsWindow")); })
        << true;
    QTest::newRow("CMInventoryTipsWindow") << Factory([] {
        return new CMInventoryTipsWindow(QStringLiteral("CMInventoryTipsWindow"));
    }) << true;
    QTest::newRow("CMSaleStatusTipsWindow") << Factory([] {
        return new CMSaleStatusTipsWindow(QStringLiteral("CMSaleStatusTipsWindow"));
    }) << true;
    QTest::newRow("CMSellingPointTipsWindow") << Factory([] {
        return new CMSellingPointTipsWindow(QStringLiteral("CMSellingPointTipsWindow"));
    }) << true;
    QTest::newRow("CMTemplateTipsWindow")
        << Factory([] { return new CMTemplateTipsWindow(QStringLiteral("CMTemplateTipsWindow")); })
        << true;
    QTest::newRow("CMDownloadPromptWindow") << Factory([] {
        return new CMDownloadPromptWindow(QStringLiteral("CMDownloadPromptWindow"));
    }) << true;
    QTest::newRow("CMFullDownloadPromptWindow") << Factory([] {
        return new CMFullDownloadPromptWindow(QStringLiteral("CMFullDownloadPromptWindow"));
    }) << true;
    QTest::newRow("CMOverRangePromptWindow") << Factory([] {
        return new CMOverRangePromptWindow(QStringLiteral("CMOverRangePromptWindow"));
    }) << true;
    QTest::newRow("CMUploadPromptWindow")
        << Factory([] { return new CMUploadPromptWindow(QStringLiteral("CMUploadPromptWindow")); })
        << true;
    QTest::newRow("服务授权") << Factory([] { return new ServiceAuthorityDlg; }) << true;
    QTest::newRow("服务授权账号") << Factory([] {
        return new ServiceAuthorityAccountDlg(QStringLiteral("1"));
    }) << true;
    QTest::newRow("消息中心") << Factory([] { return new MessageCenterWindow; }) << true;
    QTest::newRow("关于窗口") << Factory([] { return new AboutToraviWindow; }) << true;
    QTest::newRow("检查更新") << Factory([] { return new CheckUpdateWindow; }) << true;
    QTest::newRow("更新提示") << Factory([] { return new UpdateHint; }) << true;
    QTest::newRow("更新通知") << Factory([] { return new UpdateTipWindow; }) << true;
    QTest::newRow("换肤") << Factory([] { return new skinManageWindow; }) << true;
    QTest::newRow("崩溃上报") << Factory([] { return new crashInfoUpload; }) << true;
    QTest::newRow("代理设置") << Factory([] { return new ProxySetWidget; }) << true;
    QTest::newRow("系统设置") << Factory([] {
        return new SystemsetWindow(QStringLiteral("SystemsetWindow"));
    }) << true;
    QTest::newRow("导出") << Factory([] {
        return new cmExportDialog(QStringLiteral("cmExportDialog"));
    }) << true;
    QTest::newRow("关于") << Factory([] { return new AboutToraviDlg; }) << true;
    QTest::newRow("设置") << Factory([] { return new LoginSettingDlg; }) << true;
    QTest::newRow("代理") << Factory([] { return new AgencySetDlg; }) << true;
    QTest::newRow("连接结果") << Factory([] { return new ConnectResultDlg; }) << true;
    // The one row with false: the exact centring check is skipped for it, but it must still be
    // undecorated and lie wholly inside the available area.
    QTest::newRow("网络检测") << Factory([] { return new TestNetDlg; }) << false;
    QTest::newRow("合并设置") << Factory([] {
        return new MergeSetWindow(QStringLiteral("MergeSetWindow"));
    }) << true;
    QTest::newRow("应用已满") << Factory([] { return new AppFullTipsDialog; }) << true;
    QTest::newRow("登录提示") << Factory([] { return new mac_LogInTipsWidget; }) << true;
    QTest::newRow("提示") << Factory([] { return new ToraviHintDialog; }) << true;
    QTest::newRow("等待") << Factory([] { return new WaitDialog; }) << true;
}

// openbox places a window that the program did not place its own way and never says where: the
// program's lists and toasts then open as far off as the window stands from where Qt thinks.
// Nothing of the program put these: they open centred on the available area, its origin counted.
void UndecoratedPlacementTest::unplacedWindowsOpenCentred()
{
    QFETCH(Factory, make);
    QFETCH(bool, centred);
    QPointer<QWidget> window = make();
    // Deletes the window on every way out, including the early return of a failed check. The
    // captured QPointer is null by then if the window has already gone, so it is not deleted
    // twice.
    const auto gone = qScopeGuard([window] { delete window.data(); });
    // Keeps a close() during the test from deleting the window while the checks still use it; the
    // guard above does the deleting.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(UndecoratedPlacement::isUndecorated(window));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(describe(window)));
    const QPoint off = area.center() - frame.center();
    // One pixel is allowed for rounding: an area 1281 wide from 0 has its centre at 640, while a
    // window 400 wide put at 440 has its centre at 639.
    if (centred)
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, qPrintable(describe(window)));
}

void UndecoratedPlacementTest::everyUndecoratedWindowStandsWhereTheProgramBelievesIt()
{
    if (!underOpenbox())
        QSKIP(qPrintable(m_openbox->failure()));
    QFETCH(Factory, make);
    QPointer<QWidget> window = make();
    const auto gone = qScopeGuard([window] { delete window.data(); });
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(UndecoratedPlacement::isUndecorated(window));
    // Retried because the window manager moves windows in its own time. It looks at all shown
    // top-level windows, so one that the tested window brings up counts too. The message calls
    // misplacedWindows() again and names those still wrong.
    QTRY_VERIFY2(misplacedWindows().isEmpty(),
                 qPrintable(misplacedWindows().join(QLatin1String("; "))));
    // A list opens at its box.
    const auto boxes = window->findChildren<QComboBox *>();
    for (QComboBox *box : boxes) {
        if (!box->isVisible())
            continue;
        const QPoint shown = OpenboxDisplay::onScreen(box);
        QCOMPARE(shown, box->mapToGlobal(QPoint(0, 0)));
        // The first visible box is enough: a window that stands off from where Qt thinks shifts
        // all its children by the same amount. A window without a visible box passes without this
        // check.
        break;
    }
}

// Put by the program itself, before it shows or later (by its button, over its owner), a window
// stays where it was put.
void UndecoratedPlacementTest::windowsTheProgramPlacesKeepTheirPlace()
{
    if (!underOpenbox())
        QSKIP(qPrintable(m_openbox->failure()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Counted from the origin of the available area, which a panel may shift: with an origin of
    // (0, 28) this is (40, 58).
    const QPoint at = area.topLeft() + QPoint(40, 30);
    ToraviHintDialog placed;
    placed.move(at);
    placed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&placed));
    // The screen is asked first, with retries, and Qt's own idea after it, so both have to agree
    // on the place asked for.
    QTRY_COMPARE(OpenboxDisplay::onScreen(&placed), at);
    QCOMPARE(placed.pos(), at);

    ToraviHintDialog later;
    later.show();
    QVERIFY(QTest::qWaitForWindowExposed(&later));
    // Compared exactly, so the placement has to round as this does: 1280 and 401 give 439, the
    // half pixel dropped.
    const QPoint centre(area.x() + (area.width() - later.width()) / 2,
                        area.y() + (area.height() - later.height()) / 2);
    QTRY_COMPARE(OpenboxDisplay::onScreen(&later), centre);
    const QPoint moved = at + QPoint(60, 40);
    // Moves a window that has already been centred and shown: the centring must not pull it back.
    later.move(moved);
    QTRY_COMPARE(OpenboxDisplay::onScreen(&later), moved);
    QCOMPARE(later.pos(), moved);
    later.resize(later.width() + 20, later.height());
    // The first dialog is of the same type and was never resized, so its width is the starting
    // width. Waiting for the new size first makes the last check tell whether resizing set off
    // another centring.
    QTRY_COMPARE(later.width(), placed.width() + 20);
    QCOMPARE(later.pos(), moved);
}

TORAVI_TEST_CLASS(UndecoratedPlacementTest)
#include "UndecoratedPlacementTest.moc"
