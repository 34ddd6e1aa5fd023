#include "BarsFixture.h"
#include "legacyui/frame/FloatingSearch.h"
#include "legacyui/frame/FloatingWidget.h"
#include "legacyui/frame/SearchLineEdit.h"
#include "net/APIDistributor.h"
#include "net/APIHepler.h"
#include "tests/support/TestSupport.h"
#include "widgets/CommonTipMenu.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

namespace {

int desktopWidth()
{
    return QGuiApplication::primaryScreen()->virtualGeometry().width();
}

// Parks the pointer where no bar is.
void pointerAway()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.center() + QPoint(0, screen.height() / 4));
}

QPushButton *button(QWidget *bar, const char *name)
{
    return bar->findChild<QPushButton *>(QLatin1String(name));
}

void shown(FloatingWidget &bar, const QPoint &place)
{
    bar.move(place);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

bool rememberedVisible(bool &present)
{
    QSettings settings(FloatingWidget::infoFile(), QSettings::IniFormat);
    present = settings.contains(QStringLiteral("FloatingWidget/visible"));
    return settings.value(QStringLiteral("FloatingWidget/visible")).toBool();
}

bool sliding(const QWidget &bar)
{
    const QList<QPropertyAnimation *> slides = bar.findChildren<QPropertyAnimation *>();
    for (const QPropertyAnimation *slide : slides) {
        if (slide->state() == QAbstractAnimation::Running)
            return true;
    }
    return false;
}

} // namespace

class FloatingBarTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void leftDragMovesTheBarAndStillClickReports();
    void otherButtonsAndMaximisedDoNotDrag_data();
    void otherButtonsAndMaximisedDoNotDrag();
    void regionPicksTheEdgeAndItsCursor_data();
    void regionPicksTheEdgeAndItsCursor();
    void topAndLeftEdgesStopAtTheMinimumSize();
    void barAtAnEdgeSlidesOutOfSight_data();
    void barAtAnEdgeSlidesOutOfSight();
    void pointerOnTheBarKeepsItDocked();
    void enteringBringsItBackInsideTheDesktop();
    void visibilityIsRememberedPerAccount();
    void hideEntryHidesTheBarAndRemembersIt();
    void ownerThatHidesTheBarDecides();
    void exitEntryAsksToLogOutAndMenuButtonFollowsTheMenu();
    void shopNameIsElidedAndKeptOnEmptyReplies();
    void disabledFlagsReachTheirButtons_data();
    void disabledFlagsReachTheirButtons();
    void searchPanelOpensAndEndsWithItsCloseButton();
    void bodyIsPaintedInTheSkinColours();
};

void FloatingBarTest::initTestCase()
{
    barsTestStart();
}

void FloatingBarTest::init()
{
    useBarsAccount(barsAccount());
    pointerAway();
}

void FloatingBarTest::leftDragMovesTheBarAndStillClickReports()
{
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    QWindow *window = bar.windowHandle();
    QSignalSpy moved(&bar, &MovableWidget::moved);
    QSignalSpy clicked(&bar, &MovableWidget::clicked);
    const QPoint grip(250, 78);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(window, grip + QPoint(40, 30));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(bar.pos(), QPoint(340, 230));
    // Back to where it began: in the parent's (screen) coordinates that is the press point.
    QTest::mouseMove(window, grip + QPoint(-40, -30));
    QCOMPARE(bar.pos(), QPoint(300, 200));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, grip);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toPoint(), QPoint(300, 200) + grip);
    QVERIFY(!bar.isPressed());
}

void FloatingBarTest::otherButtonsAndMaximisedDoNotDrag_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("right button") << int(Qt::RightButton) << false;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("maximised") << int(Qt::LeftButton) << true;
}

void FloatingBarTest::otherButtonsAndMaximisedDoNotDrag()
{
    QFETCH(int, buttons);
    QFETCH(bool, maximised);
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    if (maximised)
        bar.setWindowState(Qt::WindowMaximized);
    const QPoint start = bar.pos();
    QWindow *window = bar.windowHandle();
    const QPoint grip(250, 78);
    if (buttons & Qt::LeftButton)
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
    if (buttons & Qt::RightButton)
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, grip);
    QTest::mouseMove(window, grip + QPoint(30, 20));
    QCOMPARE(bar.pos(), start);
    if (buttons & Qt::RightButton)
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, grip + QPoint(30, 20));
    // Only a left release ends the press.
    QCOMPARE(bar.isPressed(), true);
    if (buttons & Qt::LeftButton)
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));
    else
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, grip);
    QVERIFY(!bar.isPressed());
}

void FloatingBarTest::regionPicksTheEdgeAndItsCursor_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");
    QTest::addColumn<int>("cursor");
    // The bar is 263 x 84: its last pixel is (262, 83); edge bands are 3 pixels wide.
    QTest::newRow("top-left") << QPoint(2, 1) << 4 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-right") << QPoint(262, 81) << 6 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left") << QPoint(0, 83) << 5 << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right") << QPoint(260, 0) << 7 << int(Qt::SizeBDiagCursor);
    QTest::newRow("left") << QPoint(1, 40) << 2 << int(Qt::SizeHorCursor);
    QTest::newRow("right") << QPoint(261, 40) << 3 << int(Qt::SizeHorCursor);
    QTest::newRow("top") << QPoint(100, 2) << 0 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom") << QPoint(100, 82) << 1 << int(Qt::SizeVerCursor);
    QTest::newRow("inside") << QPoint(3, 3) << 8 << int(Qt::ArrowCursor);
}

void FloatingBarTest::regionPicksTheEdgeAndItsCursor()
{
    QFETCH(QPoint, point);
    QFETCH(int, region);
    QFETCH(int, cursor);
    MovableWidget widget;
    widget.setGeometry(200, 150, 263, 84);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.region(widget.mapToGlobal(point));
    QCOMPARE(widget.resizeRegion(), region);
    QCOMPARE(int(widget.cursor().shape()), cursor);
}

void FloatingBarTest::topAndLeftEdgesStopAtTheMinimumSize()
{
    MovableWidget widget;
    widget.setMinimumSize(100, 60);
    widget.setGeometry(200, 150, 263, 84);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QWindow *window = widget.windowHandle();
    widget.region(widget.mapToGlobal(QPoint(0, 0)));
    QCOMPARE(widget.resizeRegion(), 4);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    // Inwards by 50 and 10: both allowed.
    QTest::mouseMove(window, QPoint(50, 10));
    QCOMPARE(widget.geometry(), QRect(QPoint(250, 160), QPoint(462, 233)));
    // Far past the minimum: the corner stays where it was instead of pushing the window on.
    QTest::mouseMove(window, QPoint(300, 200));
    QCOMPARE(widget.geometry(), QRect(QPoint(250, 160), QPoint(462, 233)));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QCOMPARE(int(widget.cursor().shape()), int(Qt::ArrowCursor));
}

void FloatingBarTest::barAtAnEdgeSlidesOutOfSight_data()
{
    const int w = desktopWidth();
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QPoint>("hidden");
    QTest::addColumn<bool>("slides");
    QTest::newRow("top") << QPoint(400, 0) << QPoint(400, -70) << true;
    QTest::newRow("top wins over left") << QPoint(0, 0) << QPoint(0, -70) << true;
    QTest::newRow("right") << QPoint(w - 263, 300) << QPoint(w - 30, 300) << true;
    QTest::newRow("right wins over left") << QPoint(w - 100, 300) << QPoint(w - 30, 300) << true;
    QTest::newRow("left") << QPoint(0, 300) << QPoint(-232, 300) << true;
    QTest::newRow("away from the edges") << QPoint(400, 300) << QPoint(400, 300) << false;
}

void FloatingBarTest::barAtAnEdgeSlidesOutOfSight()
{
    QFETCH(QPoint, place);
    QFETCH(QPoint, hidden);
    QFETCH(bool, slides);
    FloatingWidget bar;
    shown(bar, place);
    bar.findChild<QPushButton *>(QStringLiteral("btn_search"))->click();
    QVERIFY(bar.searchPanel()->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&bar, &leave);
    if (!slides) {
        bar.elude();
        QVERIFY(!bar.isHiddenAtEdge());
        QCOMPARE(bar.pos(), place);
        return;
    }
    QTRY_VERIFY(bar.isHiddenAtEdge());
    QTRY_COMPARE(bar.pos(), hidden);
    QCOMPARE(bar.dockedPosition(), place);
    // Sliding ends an open search.
    QVERIFY(!bar.searchPanel()->isVisible());
}

void FloatingBarTest::pointerOnTheBarKeepsItDocked()
{
    FloatingWidget bar;
    shown(bar, QPoint(400, 0));
    QCursor::setPos(bar.mapToGlobal(QPoint(100, 40)));
    QTRY_VERIFY(bar.geometry().contains(QCursor::pos()));
    bar.elude();
    QVERIFY(!bar.isHiddenAtEdge());
    QCOMPARE(bar.pos(), QPoint(400, 0));
}

void FloatingBarTest::enteringBringsItBackInsideTheDesktop()
{
    const int w = desktopWidth();
    FloatingWidget bar;
    // Left beyond the right edge, as after a change of screens.
    shown(bar, QPoint(w + 50, 300));
    bar.elude();
    QTRY_COMPARE(bar.pos(), QPoint(w - 30, 300));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&bar, &enter);
    QVERIFY(!bar.isHiddenAtEdge());
    QTRY_COMPARE(bar.pos(), QPoint(w - 263, 300));
    QTRY_VERIFY(!sliding(bar));
    // Entering a docked bar moves nothing.
    QApplication::sendEvent(&bar, &enter);
    QVERIFY(!sliding(bar));
    QCOMPARE(bar.pos(), QPoint(w - 263, 300));
}

void FloatingBarTest::visibilityIsRememberedPerAccount()
{
    useBarsAccount(QStringLiteral("floatfresh"));
    QFile::remove(FloatingWidget::infoFile());
    FloatingWidget bar;
    QVERIFY(bar.readFloatWidgetInfo());
    QVERIFY(FloatingWidget::infoFile().endsWith(QLatin1String("/PageInfo/commoninfo.ini")));
    QVERIFY(FloatingWidget::infoFile().startsWith(CommonData::getInstance()->getCurUserDir()));
    bar.show();
    bool present = false;
    QVERIFY(rememberedVisible(present));
    QVERIFY(present);
    // The window system taking the bar away (minimised, another desktop) is no choice.
    QHideEvent byTheSystem;
    QSpontaneKeyEvent::setSpontaneous(&byTheSystem);
    // notify() keeps the event spontaneous, as the window system delivers it.
    QApplication::instance()->notify(&bar, &byTheSystem);
    QVERIFY(rememberedVisible(present));
    bar.hide();
    QVERIFY(!rememberedVisible(present));
    QVERIFY(!bar.readFloatWidgetInfo());
    // Another account keeps its own choice.
    useBarsAccount(QStringLiteral("floatother"));
    QFile::remove(FloatingWidget::infoFile());
    QVERIFY(bar.readFloatWidgetInfo());
}

void FloatingBarTest::hideEntryHidesTheBarAndRemembersIt()
{
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    QSignalSpy hideAsked(&bar, &FloatingWidget::signalHideFloatWidget);
    QPushButton *menuButton = button(&bar, "menubtn");
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QTRY_VERIFY(bar.menu()->isVisible());
    QCOMPARE(bar.menu()->pos(), menuButton->mapToGlobal(QPoint(0, 0)) + QPoint(-98, 20));
    QAction *hideEntry = bar.menu()->findChild<QAction *>(QStringLiteral("action_hide"));
    QCOMPARE(hideEntry->text(), QStringLiteral("隐藏悬浮条"));
    QTest::mouseClick(
        bar.menu(), Qt::LeftButton, {}, bar.menu()->actionGeometry(hideEntry).center());
    QCOMPARE(hideAsked.count(), 1);
    QVERIFY(!bar.menu()->isVisible());
    QVERIFY(!menuButton->isChecked());
    // Without a tray, nothing could show a hidden bar again: it is minimised instead.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        QVERIFY(!bar.isVisible());
    } else {
        QVERIFY(!bar.isHidden());
        QVERIFY(bar.isMinimized());
    }
    QVERIFY(!bar.readFloatWidgetInfo());
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        // Brought back from the window list, it is remembered as shown.
        bar.setWindowState(Qt::WindowNoState);
        QVERIFY(bar.readFloatWidgetInfo());
        bar.hide();
    }
    // The owner's next start reads the choice; showing it again remembers that too.
    FloatingWidget next;
    QVERIFY(!next.readFloatWidgetInfo());
    next.show();
    QVERIFY(next.readFloatWidgetInfo());
}

void FloatingBarTest::ownerThatHidesTheBarDecides()
{
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    connect(&bar, &FloatingWidget::signalHideFloatWidget, &bar, &QWidget::hide);
    QTest::mouseClick(button(&bar, "menubtn"), Qt::LeftButton);
    QTRY_VERIFY(bar.menu()->isVisible());
    QAction *hideEntry = bar.menu()->findChild<QAction *>(QStringLiteral("action_hide"));
    QTest::mouseClick(
        bar.menu(), Qt::LeftButton, {}, bar.menu()->actionGeometry(hideEntry).center());
    QVERIFY(bar.isHidden());
    QVERIFY(!bar.isMinimized());
    QVERIFY(!bar.readFloatWidgetInfo());
}

void FloatingBarTest::exitEntryAsksToLogOutAndMenuButtonFollowsTheMenu()
{
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    QSignalSpy exitAsked(&bar, &FloatingWidget::signalExitAccount);
    QSignalSpy hideAsked(&bar, &FloatingWidget::signalHideFloatWidget);
    QPushButton *menuButton = button(&bar, "menubtn");
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QTRY_VERIFY(bar.menu()->isVisible());
    // The menu closed any other way unchecks its button.
    QTest::keyClick(bar.menu(), Qt::Key_Escape);
    QTRY_VERIFY(!bar.menu()->isVisible());
    QVERIFY(!menuButton->isChecked());
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QTRY_VERIFY(bar.menu()->isVisible());
    QAction *exitEntry = bar.menu()->findChild<QAction *>(QStringLiteral("action_exit"));
    QCOMPARE(exitEntry->text(), QStringLiteral("退出当前账号"));
    QTest::mouseClick(
        bar.menu(), Qt::LeftButton, {}, bar.menu()->actionGeometry(exitEntry).center());
    QCOMPARE(exitAsked.count(), 1);
    QCOMPARE(hideAsked.count(), 0);
    QVERIFY(bar.isVisible());
    QVERIFY(!menuButton->isChecked());
}

void FloatingBarTest::shopNameIsElidedAndKeptOnEmptyReplies()
{
    FakeMarket &fake = legacyMarket();
    fake.clearScriptedReplies();
    FloatingWidget bar;
    auto *name = bar.findChild<QLabel *>(QStringLiteral("label_account"));
    QCOMPARE(name->text(), barsAccount());
    QCOMPARE(name->textFormat(), Qt::PlainText);
    connect(APIDistributor::getInstance(),
            &APIDistributor::shopInfoReady,
            &bar,
            &FloatingWidget::shopInfoComming);
    APIHepler::getShopInfo();
    QTRY_COMPARE(name->text(), fake.shopData().shopName());
    bar.shopInfoComming(QByteArrayLiteral(
        "{\"vm_responseContent\":{\"vm_body\":{\"getShopInfo\":{\"shopName\":\"\"}}}}"));
    QCOMPARE(name->text(), fake.shopData().shopName());
    const QString longName = QStringLiteral("一家名字非常非常非常非常非常长的商品店铺");
    bar.setShopName(longName);
    QCOMPARE(name->toolTip(), longName);
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= 140);
}

void FloatingBarTest::disabledFlagsReachTheirButtons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("mireloOff");
    QTest::addColumn<bool>("messageOff");
    QTest::newRow("messaging") << 4 << true << false;
    QTest::newRow("message centre") << 2 << false << true;
    QTest::newRow("both") << 6 << true << true;
    QTest::newRow("other bits") << 1 << false << false;
}

void FloatingBarTest::disabledFlagsReachTheirButtons()
{
    QFETCH(int, flags);
    QFETCH(bool, mireloOff);
    QFETCH(bool, messageOff);
    FloatingWidget bar;
    bar.setWidgetDisabled(flags, true);
    QCOMPARE(!button(&bar, "btn_mirelo")->isEnabled(), mireloOff);
    QCOMPARE(!button(&bar, "btn_message")->isEnabled(), messageOff);
    bar.setWidgetDisabled(flags, false);
    QVERIFY(button(&bar, "btn_mirelo")->isEnabled());
    QVERIFY(button(&bar, "btn_message")->isEnabled());
}

void FloatingBarTest::searchPanelOpensAndEndsWithItsCloseButton()
{
    FloatingWidget bar;
    shown(bar, QPoint(300, 200));
    QSignalSpy home(&bar, &FloatingWidget::showMainWindow);
    QSignalSpy messaging(&bar, &FloatingWidget::mirelo);
    QTest::mouseClick(button(&bar, "btn_show"), Qt::LeftButton);
    QTest::mouseClick(button(&bar, "btn_mirelo"), Qt::LeftButton);
    QCOMPARE(home.count(), 1);
    QCOMPARE(messaging.count(), 1);

    FloatingSearch *panel = bar.searchPanel();
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(button(&bar, "btn_search"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->pos(), QPoint(8, 36));
    // The head picture stays above the panel.
    QWidget *head = bar.findChild<QWidget *>(QStringLiteral("widget_head"));
    QCOMPARE(bar.childAt(QPoint(40, 50)), head);
    auto *edit = panel->findChild<SearchLineEdit *>(QStringLiteral("floatlineEdit"));
    QSignalSpy finished(panel, &FloatingSearch::searchFinished);
    edit->setText(QStringLiteral("商品"));
    QTest::mouseClick(button(panel, "btn_close"), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!panel->isVisible());
}

void FloatingBarTest::bodyIsPaintedInTheSkinColours()
{
    FloatingWidget bar;
    HomeFrameDataStr::skinColorStr skin = bar.skin();
    skin.colorNumberBegin = QStringLiteral("#FF0000");
    skin.colorNumberEnd = QStringLiteral("#FF0000");
    bar.onSkinSetting(skin);
    QCOMPARE(bar.skin().colorNumberBegin, QStringLiteral("#FF0000"));
    shown(bar, QPoint(300, 200));
    const QImage picture = bar.grab().toImage();
    // Below the name row's white band, beside the head picture, between the buttons.
    const QColor body = picture.pixelColor(120, 76);
    QVERIFY2(body.red() > 200 && body.green() < 60 && body.blue() < 60,
             qPrintable(body.name(QColor::HexArgb)));
    const QColor band = picture.pixelColor(200, 5);
    QVERIFY2(band.red() > 200 && band.green() > 20, qPrintable(band.name(QColor::HexArgb)));
}

TORAVI_TEST_CLASS(FloatingBarTest)
#include "FloatingBarTest.moc"
