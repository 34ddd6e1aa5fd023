/*
 * Drives the login avatar widgets offscreen or on screen and checks their layout, signals, hover
 * behaviour and painted pixels. The account list and the main account live in one shared
 * LogAccountInfoInstance: tests fill it first, build a widget that reads it, then send mouse
 * events and watch the instance's signals with spies. Some events go straight to a widget through
 * the helpers below, others through QTest::mouseClick. The define has to stand before the QtTest
 * headers; with it, QTest::mouseClick on a widget is routed through the native window, so that
 * window must already be shown.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "login/AllIconWidget.h"
#include "login/AnimationIcon.h"
#include "login/LogAccountInfoInstance.h"
#include "login/LoginResources.h"
#include "login/RoundIconPixmap.h"
#include "login/logBgFrame.h"
#include "login/mac_logonIconWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace {

// Names run from shop0 upwards, so accounts(3) gives shop0, shop1 and shop2, and accounts(0) an
// empty list. Only the account field is filled in.
QVector<account_data> accounts(int count)
{
    QVector<account_data> list;
    for (int i = 0; i < count; ++i) {
        account_data entry;
        entry.account = QStringLiteral("shop%1").arg(i);
        list << entry;
    }
    return list;
}

// What stands at one place of the grid: an account, "+" for the add cell, "" for a blank.
QString cellAt(AllIconWidget *strip, int row, int column)
{
    QLayoutItem *item = strip->grid()->itemAtPosition(row, column);
    // A position without a widget gives "?", which no expected list contains, so a missing cell
    // cannot pass for a blank one.
    if (!item || !item->widget())
        return QStringLiteral("?");
    auto *cell = qobject_cast<RoundIconPixmap *>(item->widget());
    // A blank is a widget of another type than RoundIconPixmap; the cast fails and the result is
    // empty.
    if (!cell)
        return QString();
    return cell->account().isEmpty() ? QStringLiteral("+") : cell->account();
}

// Reads the 2 x 3 grid row by row, so a cell's index is row * 3 + column: row 1, column 2 ends up
// at index 5.
QStringList grid(AllIconWidget *strip)
{
    QStringList cells;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            cells << cellAt(strip, row, column);
    return cells;
}

// Sends the move directly and synchronously, so its effect can be checked on the next line. The
// real pointer stays where it is and no button is held.
void moveTo(QWidget *widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove,
                     pos,
                     widget->mapToGlobal(pos),
                     Qt::NoButton,
                     Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// Sends a press without a release, so whatever follows is the reaction to the press alone.
void pressAt(QWidget *widget, QPoint pos)
{
    QMouseEvent press(QEvent::MouseButtonPress,
                      pos,
                      widget->mapToGlobal(pos),
                      Qt::LeftButton,
                      Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Sends Enter or Leave by hand, which makes hover tests independent of where the real pointer is.
// The event carries no position.
void hover(QWidget *widget, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// QtTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class AvatarStripTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundAvatarIsCutToTheMask();
    void unloadablePictureGivesTheMask();
    void wideAvatarIsStretchedToTheMask();
    void gridPlacesAccountsAddCellAndBlanks_data();
    void gridPlacesAccountsAddCellAndBlanks();
    void closingTheLastAccountRemovesItAndOffersTheAddCell();
    void addCellNeverShowsItsCloseButton();
    void hoveredCloseButtonShowsOnlyItsCross();
    void cellClickChoosesTheAccount();
    void hoverRectangleShowsTheMask_data();
    void hoverRectangleShowsTheMask();
    void clickShrinksAvatarAndTurnsToTheStrip();
    void animationMovesTheAvatar_data();
    void animationMovesTheAvatar();
    void backgroundIsPaintedFromTheNineGrid();
};

// Runs before each test and each data row. The instance outlives them, so without this reset
// accounts and the main account would leak from one test into the next.
void AvatarStripTest::init()
{
    LoginResources::ensureLoaded();
    LogAccountInfoInstance::getInstance()->setLogAccountInfo({});
    LogAccountInfoInstance::getInstance()->setMainLogPageAccount(QString());
}

void AvatarStripTest::roundAvatarIsCutToTheMask()
{
    QPixmap avatar;
    RoundIconPixmap::getRoundPixMap(avatar,
                                    QStringLiteral(":/Resource/NewFrameImg/img/qr_logo.png"));
    QCOMPARE(avatar.size(), QSize(50, 50));
    const QImage image = avatar.toImage();
    // Outside the circle nothing, inside the logo's blue.
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    // The mask is a circle in a 50 x 50 square, so opposite corners must both be clear: pixel (1,
    // 1) lies about 33 px from the middle, beyond the radius of 25.
    QCOMPARE(qAlpha(image.pixel(48, 48)), 0);
    // Sampled left of the middle: about 14.5 px from it, well inside the circle.
    const QColor centre = image.pixelColor(10, 25);
    QCOMPARE(centre.alpha(), 255);
    QVERIFY(centre.blue() > 150 && centre.red() < 60);
}

void AvatarStripTest::unloadablePictureGivesTheMask()
{
    QPixmap avatar;
    // Nothing exists at this path, so loading fails and the mask itself, scaled to 50 x 50, is the
    // expected result.
    RoundIconPixmap::getRoundPixMap(avatar, QStringLiteral("/nowhere/picture.png"));
    // QImage equality also depends on the pixel format, so both sides are converted to the same
    // one before comparing.
    const QImage mask = QPixmap(QStringLiteral(":/Resource/NewLogon/ToraviIconMask.png"))
                            .scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(avatar.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), mask);
}

void AvatarStripTest::wideAvatarIsStretchedToTheMask()
{
    // Left half red, right half green, four times as wide as high.
    QImage wide(200, 50, QImage::Format_RGB32);
    wide.fill(Qt::red);
    for (int y = 0; y < 50; ++y)
        for (int x = 100; x < 200; ++x)
            wide.setPixel(x, y, qRgb(0, 255, 0));
    // The picture is written to disk because getRoundPixMap takes a path.
    const QString path = TestSupport::home() + QStringLiteral("/wide.png");
    QVERIFY(wide.save(path));
    QPixmap avatar;
    RoundIconPixmap::getRoundPixMap(avatar, path);
    const QImage image = avatar.toImage();
    // Fitted to 50 x 12 first, then stretched over the whole circle.
    QVERIFY(qRed(image.pixel(12, 25)) > 200);
    // The colours meet at x = 25 after scaling, so x = 12 samples the red half and x = 38 the
    // green one. The limit of 200 leaves room for smoothing.
    QVERIFY(qGreen(image.pixel(38, 25)) > 200);
    // Row 3 tells stretching from mere fitting: a centred strip 12 px high would cover roughly
    // rows 19 to 30 and leave this pixel clear.
    QCOMPARE(qAlpha(image.pixel(25, 3)), 255);
}

// The add cell follows the last account, so with two accounts it sits at index 2 and with five it
// takes the last place. The add signal is expected for an empty list only.
void AvatarStripTest::gridPlacesAccountsAddCellAndBlanks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("addSignal");
    QTest::newRow("none") << 0 << QStringList({"+", "", "", "", "", ""}) << true;
    QTest::newRow("two") << 2 << QStringList({"shop0", "shop1", "+", "", "", ""}) << false;
    QTest::newRow("five") << 5 << QStringList({"shop0", "shop1", "shop2", "shop3", "shop4", "+"})
                          << false;
}

void AvatarStripTest::gridPlacesAccountsAddCellAndBlanks()
{
    QFETCH(int, count);
    QFETCH(QStringList, cells);
    QFETCH(bool, addSignal);
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    // A stale main account is planted so that the empty row can show it being cleared.
    info->setMainLogPageAccount(QStringLiteral("left over"));
    QVERIFY(info->setLogAccountInfo(accounts(count)));
    // The spy starts after the list is set and before the strip exists, so it catches a signal
    // sent while the strip is being built.
    QSignalSpy added(info, &LogAccountInfoInstance::sig_add_account);
    AllIconWidget strip;
    QCOMPARE(strip.size(), QSize(320, 160));
    QCOMPARE(grid(&strip), cells);
    // A new list rebuilds the cells.
    if (count > 0) {
        // Going from five accounts to one must drop the surplus cells, and going back must restore
        // them in the same order.
        QVERIFY(info->setLogAccountInfo(accounts(1)));
        QCOMPARE(grid(&strip), QStringList({"shop0", "+", "", "", "", ""}));
        QVERIFY(info->setLogAccountInfo(accounts(count)));
        QCOMPARE(grid(&strip), cells);
    }
    QCOMPARE(added.isEmpty(), !addSignal);
    if (addSignal)
        QVERIFY(info->getMainLogPageAccount().isEmpty());
    // Each account cell names its account as tool tip.
    if (count > 0)
        QCOMPARE(strip.grid()->itemAtPosition(0, 1)->widget()->toolTip(), QStringLiteral("shop1"));
}

void AvatarStripTest::closingTheLastAccountRemovesItAndOffersTheAddCell()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    QVERIFY(info->setLogAccountInfo(accounts(1)));
    AllIconWidget strip;
    strip.show();
    // isVisible() is true only if all ancestors are visible too, so the strip has to be on screen
    // before the button checks mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    auto *cell = qobject_cast<RoundIconPixmap *>(strip.grid()->itemAtPosition(0, 0)->widget());
    QVERIFY(cell);
    auto *close = cell->findChild<QPushButton *>(QStringLiteral("close_round_btn"));
    QVERIFY(!close->isVisible());
    hover(cell, true);
    QVERIFY(close->isVisible());
    QVERIFY(cell->findChild<QLabel *>(QStringLiteral("hover_lbl"))->isVisible());

    // The spies start after the strip is built, so what they count comes from the close click.
    QSignalSpy removed(info, &LogAccountInfoInstance::sig_remove_account);
    QSignalSpy added(info, &LogAccountInfoInstance::sig_add_account);
    // Becomes null when the cell is destroyed, so the deletion can be observed without touching a
    // dangling pointer.
    QPointer<RoundIconPixmap> gone(cell);
    // click() runs the connected handlers before it returns, so the signals, the list and the
    // rebuilt grid can be checked at once.
    close->click();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("shop0"));
    QCOMPARE(added.size(), 1);
    QVERIFY(info->getAccountInfo().isEmpty());
    QCOMPARE(grid(&strip), QStringList({"+", "", "", "", "", ""}));
    // The closed cell goes once its own click handler has returned.
    QTRY_VERIFY(gone.isNull());
}

void AvatarStripTest::addCellNeverShowsItsCloseButton()
{
    AllIconWidget strip;
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    // The list is empty after init(), so the first cell is the add cell.
    auto *cell = qobject_cast<RoundIconPixmap *>(strip.grid()->itemAtPosition(0, 0)->widget());
    QVERIFY(cell && cell->account().isEmpty());
    hover(cell, true);
    QVERIFY(cell->findChild<QLabel *>(QStringLiteral("hover_lbl"))->isVisible());
    QVERIFY(!cell->findChild<QPushButton *>(QStringLiteral("close_round_btn"))->isVisible());
    hover(cell, false);
    QVERIFY(!cell->findChild<QLabel *>(QStringLiteral("hover_lbl"))->isVisible());

    // Building a strip on an empty list already sends this signal. Starting the spy here leaves
    // just the click to be counted.
    QSignalSpy added(LogAccountInfoInstance::getInstance(),
                     &LogAccountInfoInstance::sig_add_account);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(added.size(), 1);
}

// The close button of a hovered account has no background of its own: around its cross the
// avatar and the strip show through (a style's button face drew a black square there).
void AvatarStripTest::hoveredCloseButtonShowsOnlyItsCross()
{
    QVERIFY(LogAccountInfoInstance::getInstance()->setLogAccountInfo(accounts(1)));
    mac_logonIconWidget strip;
    // The strip of accounts is page 1; it has to be the current page for its cells to be visible
    // and grabbed.
    strip.findChild<QStackedWidget *>(QStringLiteral("acc_pages"))->setCurrentIndex(1);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    auto *all = strip.findChild<AllIconWidget *>();
    auto *cell = qobject_cast<RoundIconPixmap *>(all->grid()->itemAtPosition(0, 0)->widget());
    QVERIFY(cell);
    auto *close = cell->findChild<QPushButton *>(QStringLiteral("close_round_btn"));
    hover(cell, true);
    QVERIFY(close->isVisible());
    // Two grabs, with and without the button, differ only by what the button paints. The cell
    // stays hovered in both.
    const QImage with = strip.grab().toImage();
    close->hide();
    const QImage without = strip.grab().toImage();
    // A child is clipped to its parent, so the part of the button outside the cell is left out.
    const QRect button = QRect(close->mapTo(&strip, QPoint(0, 0)), close->size())
                             .intersected(QRect(cell->mapTo(&strip, QPoint(0, 0)), cell->size()));
    QVERIFY(!button.isEmpty());
    // The cross: the icon's 12 px in the middle of the button.
    const QRect cross(
        close->mapTo(&strip, QPoint((close->width() - 12) / 2, (close->height() - 12) / 2)),
        QSize(12, 12));
    int changed = 0;
    // QRect's bottom() and right() are the last pixels inside, hence <= in both loops.
    for (int y = button.top(); y <= button.bottom(); ++y) {
        for (int x = button.left(); x <= button.right(); ++x) {
            if (!cross.contains(x, y) && with.pixel(x, y) != without.pixel(x, y))
                ++changed;
        }
    }
    QVERIFY2(changed == 0,
             qPrintable(QStringLiteral("%1 pixels changed around the cross").arg(changed)));
    // Guards the count above: a button that painted nothing would also change no pixel around the
    // cross.
    QVERIFY(with.pixel(cross.center()) != without.pixel(cross.center()));
}

void AvatarStripTest::cellClickChoosesTheAccount()
{
    LogAccountInfoInstance *info = LogAccountInfoInstance::getInstance();
    QVERIFY(info->setLogAccountInfo(accounts(3)));
    mac_logonIconWidget area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // The click travels through the window, so the strip's page must be in front for the cell to
    // receive it.
    area.pages()->setCurrentIndex(1);
    QSignalSpy selected(info, &LogAccountInfoInstance::sig_select_account);
    QSignalSpy finished(area.animationIcon(), &AnimationIcon::AnimationFinished);
    // With three accounts, row 0, column 2 holds shop2.
    QTest::mouseClick(area.allIconWidget()->grid()->itemAtPosition(0, 2)->widget(), Qt::LeftButton);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(info->getMainLogPageAccount(), QStringLiteral("shop2"));
    // The large avatar is back and grows again, which does not turn to the strip.
    QCOMPARE(area.pages()->currentIndex(), 0);
    // The size grows while the event loop runs, so it is polled rather than compared once.
    QTRY_COMPARE(area.animationIcon()->iconSize(), 100);
    QCOMPARE(area.animationIcon()->toolTip(), QStringLiteral("shop2"));
    // The growing animation is deleted once it has stopped; by then it would have signalled.
    QTRY_VERIFY(!area.animationIcon()->findChild<QVariantAnimation *>());
    QVERIFY(finished.isEmpty());
    QCOMPARE(area.pages()->currentIndex(), 0);
}

// The rows pin the hover rectangle to the pixel: x from 125 to 194 and y from 30 to 129, both ends
// included. The outside rows lie exactly one pixel beyond an edge.
void AvatarStripTest::hoverRectangleShowsTheMask_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left corner") << QPoint(125, 30) << true;
    QTest::newRow("bottom right corner") << QPoint(194, 129) << true;
    QTest::newRow("left of it") << QPoint(124, 80) << false;
    QTest::newRow("right of it") << QPoint(195, 80) << false;
    QTest::newRow("below it") << QPoint(160, 130) << false;
    QTest::newRow("above it") << QPoint(160, 29) << false;
}

void AvatarStripTest::hoverRectangleShowsTheMask()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, inside);
    AnimationIcon icon;
    icon.show();
    QVERIFY(QTest::qWaitForWindowExposed(&icon));
    // Starting inside makes the mask visible first, so the outside rows test that it is hidden
    // again, not merely that it never appeared.
    moveTo(&icon, QPoint(160, 80));
    QVERIFY(icon.maskLabel()->isVisible());
    moveTo(&icon, pos);
    QCOMPARE(icon.maskLabel()->isVisible(), inside);
    QCOMPARE(icon.cursor().shape(), inside ? Qt::PointingHandCursor : Qt::ArrowCursor);

    // A press where no mask shows does nothing.
    QSignalSpy finished(&icon, &AnimationIcon::AnimationFinished);
    pressAt(&icon, pos);
    // Holds for the inside rows too: right after the press the animation has not yet changed the
    // size.
    QCOMPARE(icon.iconSize(), 100);
    // An outside press is given 300 ms in which the size must stay at 100; waitFor returning false
    // is the success case.
    if (!inside)
        QVERIFY(!QTest::qWaitFor([&] { return icon.iconSize() != 100; }, 300));
}

void AvatarStripTest::clickShrinksAvatarAndTurnsToTheStrip()
{
    LogAccountInfoInstance::getInstance()->setLogAccountInfo(accounts(2));
    mac_logonIconWidget area;
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QCOMPARE(area.size(), QSize(320, 160));
    QCOMPARE(area.pages()->currentIndex(), 0);
    AnimationIcon *icon = area.animationIcon();
    // No main account has been chosen since init(), and the first of the list is shown.
    QCOMPARE(icon->toolTip(), QStringLiteral("shop0"));
    QSignalSpy finished(icon, &AnimationIcon::AnimationFinished);
    moveTo(icon, QPoint(160, 80));
    pressAt(icon, QPoint(160, 80));
    QVERIFY(!icon->maskLabel()->isVisible());
    // While it shrinks the mask stays away, so a second click does nothing.
    moveTo(icon, QPoint(160, 80));
    QVERIFY(!icon->maskLabel()->isVisible());
    // Spins the event loop until the shrinking animation signals its end, for at most two seconds.
    QVERIFY(finished.wait(2000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(icon->iconSize(), 50);
    QCOMPARE(area.pages()->currentIndex(), 1);

    // The strip's add cell brings the large avatar back.
    QTest::mouseClick(area.allIconWidget()->grid()->itemAtPosition(0, 2)->widget(), Qt::LeftButton);
    QCOMPARE(area.pages()->currentIndex(), 0);
    QTRY_COMPARE(icon->iconSize(), 100);
    QCOMPARE(icon->iconLabel()->pos(), QPoint(110, 31));
    // Still one signal: growing back does not report an end, otherwise the pages would turn to the
    // strip again.
    QCOMPARE(finished.size(), 1);

    // Switched off, a click no longer shrinks it.
    icon->DisableAnimation(true);
    moveTo(icon, QPoint(160, 80));
    pressAt(icon, QPoint(160, 80));
    // With animation on, the press hid the mask at once; here it stays, so the press was ignored.
    QVERIFY(icon->maskLabel()->isVisible());
    QCOMPARE(icon->iconSize(), 100);
}

// Between sizes 50 and 100 the position is linear: x moves 65 px and y 10 px. Size 75 is halfway,
// so x is 45 + 32.5 = 77.5, cut to 77, and y is 21 + 5 = 26.
void AvatarStripTest::animationMovesTheAvatar_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("100") << 100 << QPoint(110, 31);
    QTest::newRow("75") << 75 << QPoint(77, 26);
    QTest::newRow("50") << 50 << QPoint(45, 21);
}

void AvatarStripTest::animationMovesTheAvatar()
{
    QFETCH(int, value);
    QFETCH(QPoint, pos);
    AnimationIcon icon;
    // A fresh icon sits one pixel higher than the animation's position for size 100, so the 100
    // row also sees a move.
    QCOMPARE(icon.iconLabel()->pos(), QPoint(110, 30));
    // Calling the slot directly tests single steps without timers or an event loop.
    icon.onValueChanged(value);
    QCOMPARE(icon.iconLabel()->pos(), pos);
    QCOMPARE(icon.iconLabel()->size(), QSize(value, value));
    // The picture itself must be rescaled, not just the label around it.
    QCOMPARE(icon.iconLabel()->pixmap(Qt::ReturnByValue).size(), QSize(value, value));
}

void AvatarStripTest::backgroundIsPaintedFromTheNineGrid()
{
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(336, 426);
    // The window owns the frame and deletes it at the end of the test.
    auto *frame = new logBgFrame(&window);
    frame->setGeometry(0, 0, 336, 426);
    QCOMPARE(frame->objectName(), QStringLiteral("logBgFrame"));
    // grab() renders the frame without the window ever being shown.
    const QImage shot = frame->grab().toImage();
    // A white panel inside, a shadow at the edge.
    QCOMPARE(QColor(shot.pixel(168, 213)).rgb(), QColor(Qt::white).rgb());
    // A point near the bottom right corner, 36 px and 26 px from the edges, must still belong to
    // the panel.
    QCOMPARE(QColor(shot.pixel(300, 400)).rgb(), QColor(Qt::white).rgb());
    // Compares the edge with the middle instead of with a fixed shade. Building a QColor from the
    // pixel drops its alpha, so only the colour counts.
    QVERIFY(QColor(shot.pixel(3, 213)).lightness() < QColor(shot.pixel(168, 213)).lightness());
}

TORAVI_TEST_CLASS(AvatarStripTest)
#include "AvatarStripTest.moc"
