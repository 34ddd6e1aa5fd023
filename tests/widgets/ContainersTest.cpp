/*
 * Exercises small controls one by one and compares page strips, button positions, signal counts
 * and rendered pixels with fixed expectations. Behaviour is reached through object names, public
 * calls and simulated input, so renaming a child such as btn_jump breaks a test although the
 * control still works. Pixel checks grab a widget into an image and sample points chosen to lie
 * clear of text and rounded edges. The macro must precede the includes: it routes QtTest's mouse
 * actions through the platform window, which finds the receiving child by position, as for real
 * input.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/controls/BgSetting.h"
#include "widgets/controls/CMInfoTabWidget.h"
#include "widgets/controls/CSplitter.h"
#include "widgets/controls/HyperlinkLabel.h"
#include "widgets/controls/LightTextBackBox.h"
#include "widgets/controls/MCombox.h"
#include "widgets/controls/PageWidget.h"
#include "widgets/controls/StyleSheet.h"
#include "widgets/controls/TopMarginWidget.h"
#include "widgets/dialogs/CommonMaskWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {
// Visible page buttons and gaps of a pager, left to right, as their texts.
QStringList visibleStrip(PageWidget &pager)
{
    QStringList out;
    // The result follows the order of this list, so it has to match the order of the widgets on
    // screen.
    const QStringList names {
        "btn_1", "btn_2", "label_left", "btn_3", "btn_4", "btn_5", "label_right", "btn_6", "btn_7"};
    for (const QString &name : names) {
        auto *widget = pager.findChild<QWidget *>(name);
        // isHidden() looks at the child's own hidden state, so it gives the right answer even
        // while the pager itself has never been shown.
        if (!widget || widget->isHidden())
            continue;
        // Whatever is not a button is taken to be a label; another widget type in the list would
        // give a null pointer below.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            out << button->text();
        else
            out << qobject_cast<QLabel *>(widget)->text();
    }
    return out;
}
} // namespace

class ContainersTest : public QObject
{
    Q_OBJECT
private slots:
    void pagerStripFollowsTheCurrentPage_data();
    void pagerStripFollowsTheCurrentPage();
    void pagerClampsAndStaysQuietOnTheSamePage();
    void pagerJumpReadsTheField_data();
    void pagerJumpReadsTheField();
    void tabButtonsSitBesideTheTabs();
    void tabEditButtonPaintsInATranslucentWindow();
    void comboLeavesTheWheelToTheScrollArea();
    void splitterHandleCannotBeDragged();
    void topMarginPanelLeavesItsMargins();
    void maskCoversTheRectangleInsideItsMargins();
    void bgSettingKeepsTheFirstStyles();
    void roundedImageTakesTheMaskShape();
    void hyperlinkReportsOnlyWithAUrl();
    void lightBoxWithEmptyTextPaintsNothing();
};

// The rows follow one rule: the first two pages, the last two, and the current page with its
// neighbours, with dots where numbers are left out. For page 6 of 10 that is 1 2, then 5 6 7, then
// 9 10, with a gap on both sides; for page 8 the neighbour 9 joins the end, so one gap remains.
void ContainersTest::pagerStripFollowsTheCurrentPage_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("strip");
    QTest::newRow("10, page 1") << 10 << 1 << QStringList {"1", "2", "...", "9", "10"};
    QTest::newRow("10, page 4") << 10 << 4
                                << QStringList {"1", "2", "3", "4", "5", "...", "9", "10"};
    QTest::newRow("10, page 6") << 10 << 6
                                << QStringList {"1", "2", "...", "5", "6", "7", "...", "9", "10"};
    QTest::newRow("10, page 8") << 10 << 8 << QStringList {"1", "2", "...", "7", "8", "9", "10"};
    QTest::newRow("10, page 10") << 10 << 10 << QStringList {"1", "2", "...", "9", "10"};
    QTest::newRow("5, page 2") << 5 << 2 << QStringList {"1", "2", "3", "4", "5"};
}

void ContainersTest::pagerStripFollowsTheCurrentPage()
{
    QFETCH(int, max);
    QFETCH(int, page);
    QFETCH(QStringList, strip);
    PageWidget pager;
    // The maximum goes in first because setCurPage cuts its argument to it.
    pager.setMaxPage(max);
    pager.setCurPage(page);
    QCOMPARE(visibleStrip(pager), strip);
    for (auto *button : pager.findChildren<QPushButton *>()) {
        // Buttons whose text is no number, and so converts to 0, are not page buttons and carry no
        // page highlight to compare.
        if (button->isHidden() || !button->objectName().startsWith("btn_")
            || button->text().toInt() == 0)
            continue;
        // Comparing two truth values checks both directions: the current page is highlighted, and
        // no other visible page button is.
        QCOMPARE(button->styleSheet().contains("#00A1FF;color:white"),
                 button->text() == QString::number(page));
    }
}

void ContainersTest::pagerClampsAndStaysQuietOnTheSamePage()
{
    PageWidget pager;
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    // Connected before setMaxPage, so the count of 1 below covers both calls: page 9 is cut to 5
    // and reported once.
    QSignalSpy spy(&pager, &PageWidget::pageSelected);
    pager.setMaxPage(5);
    pager.setCurPage(9);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().toInt(), 5);
    // Asking for the page already shown must stay silent, or listeners would load it again.
    pager.setCurPage(5);
    QCOMPARE(spy.count(), 1);
    QTest::mouseClick(pager.findChild<QPushButton *>("btn_pre"), Qt::LeftButton);
    QCOMPARE(pager.curPage(), 4);
    QVERIFY(pager.findChild<QPushButton *>("btn_6")->isHidden());
}

// A number past the end goes to the last page, here 40 to 7; zero and text that is no number both
// go to page 1.
void ContainersTest::pagerJumpReadsTheField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::newRow("number") << "3" << 3;
    QTest::newRow("above") << "40" << 7;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("no number") << "abc" << 1;
}

void ContainersTest::pagerJumpReadsTheField()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    PageWidget pager;
    pager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pager));
    pager.setMaxPage(7);
    // No row expects page 2, so a jump that does nothing fails in all of them.
    pager.setCurPage(2);
    auto *edit = pager.findChild<QLineEdit *>("lineEdit");
    edit->setText(typed);
    QTest::mouseClick(pager.findChild<QPushButton *>("btn_jump"), Qt::LeftButton);
    QCOMPARE(pager.curPage(), page);
    QVERIFY(edit->text().isEmpty());
}

// Mode is 0 at the start, 2 after the maximise button and 1 after the minimise button. Two places,
// at x 558 and 582, are shared by three buttons: the restore button takes the place of whichever
// button was pressed last, and that one is hidden.
void ContainersTest::tabButtonsSitBesideTheTabs()
{
    CMInfoTabWidget tabs;
    QSignalSpy maxSpy(&tabs, &CMInfoTabWidget::maxBtnClicked);
    tabs.getEditBtn()->setText("编辑");
    tabs.resize(600, 300);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    QCOMPARE(tabs.mode(), 0);
    QVERIFY(tabs.getRestoreBtn()->isHidden());
    QCOMPARE(tabs.getMinBtn()->pos(), QPoint(558, 7));
    QCOMPARE(tabs.getMaxBtn()->pos(), QPoint(582, 7));
    QTest::mouseClick(tabs.getMaxBtn(), Qt::LeftButton);
    QCOMPARE(maxSpy.count(), 1);
    QCOMPARE(tabs.mode(), 2);
    QVERIFY(tabs.getMaxBtn()->isHidden());
    QCOMPARE(tabs.getMinBtn()->pos(), QPoint(558, 7));
    QCOMPARE(tabs.getRestoreBtn()->pos(), QPoint(582, 7));
    QTest::mouseClick(tabs.getMinBtn(), Qt::LeftButton);
    QCOMPARE(tabs.mode(), 1);
    QCOMPARE(tabs.getRestoreBtn()->pos(), QPoint(558, 7));
    QCOMPARE(tabs.getMaxBtn()->pos(), QPoint(582, 7));
    QVERIFY(tabs.getMinBtn()->isHidden());
}

void ContainersTest::tabEditButtonPaintsInATranslucentWindow()
{
    QWidget window;
    // In a translucent window a pixel that nobody paints keeps alpha 0, so a button without its
    // own background shows up in the grab.
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(600, 300);
    auto *tabs = new CMInfoTabWidget(&window);
    tabs->addTab(new QWidget, QStringLiteral("基本信息"));
    tabs->resize(600, 300);
    QPushButton *edit = tabs->getEditBtn();
    edit->setText(QStringLiteral("高级编辑"));
    edit->setFixedSize(68, 28);
    // The fixed size set above changes the room the button needs, and its position is read further
    // down, so the layout is brought up to date first.
    tabs->updateBtnPosition();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The button's position is relative to its parent, so this mapping holds as long as the button
    // is a direct child of the tab widget.
    const QRect area(tabs->mapTo(&window, edit->pos()), edit->size());
    // The right end of the button lies past its text: only the background is painted there.
    for (const QPoint &p : {area.topRight() + QPoint(-2, 2), area.bottomRight() + QPoint(-2, -2)}) {
        const QColor c = shot.pixelColor(p);
        // Alpha 255 proves that something was painted there, and a lightness above 200 that it was
        // a light background.
        QVERIFY2(c.alpha() == 255 && c.lightness() > 200,
                 qPrintable(QStringLiteral("(%1,%2) is %3").arg(p.x()).arg(p.y()).arg(c.name(QColor::HexArgb))));
    }
}

void ContainersTest::comboLeavesTheWheelToTheScrollArea()
{
    QScrollArea area;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *combo = new MCombox(content);
    combo->addItems({"a", "b", "c"});
    layout->addWidget(combo);
    // Makes the content far taller than the 200 pixel area, so that there is something to scroll.
    layout->addSpacing(2000);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    const QPoint at = combo->rect().center();
    QWheelEvent wheel(at,
                      combo->mapToGlobal(at),
                      QPoint(),
                      QPoint(0, -120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    // The event starts out accepted, so a refusal seen afterwards comes from its handling and not
    // from its initial state.
    wheel.accept();
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 0);
    QVERIFY(!wheel.isAccepted()); // so the enclosing area gets it
    // The counter-check: the same wheel step moves an ordinary combo box from index 0 to 1, so the
    // unchanged index above is MCombox's doing.
    QComboBox plain;
    plain.addItems({"a", "b", "c"});
    QWheelEvent again(
        at, at, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&plain, &again);
    QCOMPARE(plain.currentIndex(), 1);
}

void ContainersTest::splitterHandleCannotBeDragged()
{
    CSplitter splitter(Qt::Vertical);
    splitter.addWidget(new QLabel("top"));
    splitter.addWidget(new QLabel("bottom"));
    splitter.resize(200, 300);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    const QList<int> before = splitter.sizes();
    // Handle 0 of a QSplitter is always hidden; handle 1 is the one between the two labels.
    QSplitterHandle *handle = splitter.handle(1);
    QCOMPARE(handle->cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 2));
    // Built by hand and sent straight to the handle, so it surely sees a move with the left button
    // held, 78 pixels below the press.
    QMouseEvent move(
        QEvent::MouseMove, QPoint(5, 80), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, 80));
    QCOMPARE(splitter.sizes(), before);
}

void ContainersTest::topMarginPanelLeavesItsMargins()
{
    QWidget host;
    host.setStyleSheet("background:#000000;");
    host.resize(300, 200);
    auto *panel = new TopMarginWidget(&host);
    panel->resize(300, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = host.grab().toImage();
    // Row 7 lies in the strip the panel leaves free at the top, while rows 16 and 100 lie in its
    // white body.
    QCOMPARE(QColor(image.pixel(150, 7)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(150, 100)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(150, 16)), QColor(Qt::white));
    // rounded corner: the very corner pixel keeps the background
    QCOMPARE(QColor(image.pixel(0, 15)), QColor(Qt::black));
}

void ContainersTest::maskCoversTheRectangleInsideItsMargins()
{
    QWidget page;
    page.resize(800, 600);
    auto *mask = new CommonMaskWidget(&page);
    // Starting at -1 makes a getMargin that writes nothing fail the check for zeros.
    int l = -1, t = -1, r = -1, b = -1;
    mask->getMargin(l, t, r, b);
    QCOMPARE(QList<int>({l, t, r, b}), QList<int>({0, 0, 0, 0}));
    mask->setMargin(15, 39, 15, 15);
    mask->getMargin(l, t, r, b);
    // The mask does not place itself here; the caller turns the margins into a rectangle: 800 - 15
    // - 15 = 770 wide and 600 - 39 - 15 = 546 high.
    mask->setGeometry(l, t, page.width() - l - r, page.height() - t - b);
    QCOMPARE(mask->geometry(), QRect(15, 39, 770, 546));
    QCOMPARE(mask->objectName(), QString("CommonMaskWidget"));
    QVERIFY(mask->findChild<QVBoxLayout *>("verticalLayout_2"));
    // Closing the mask deletes it, so a pointer to it must not be used after that.
    QVERIFY(mask->testAttribute(Qt::WA_DeleteOnClose));
    // Created after the mask, the button would lie above it by sibling order; showMaskWidget has
    // to bring the mask to the front.
    auto *below = new QPushButton("below", &page);
    below->setGeometry(100, 100, 100, 40);
    QSignalSpy clicks(below, &QPushButton::clicked);
    page.show();
    mask->showMaskWidget();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.childAt(150, 120), mask);
    // The point is the middle of the button, given in the mask's coordinates as (135, 81). The
    // click travels through the window, so it would reach the button if that were on top.
    QTest::mouseClick(mask, Qt::LeftButton, {}, mask->mapFrom(&page, QPoint(150, 120)));
    QCOMPARE(clicks.count(), 0);
}

void ContainersTest::bgSettingKeepsTheFirstStyles()
{
    BgSetting setting;
    QPushButton button;
    QMap<QEvent::Type, QString> first {{QEvent::HoverLeave, "color:red;"},
                                       {QEvent::HoverEnter, "color:blue;"}};
    // Registering applies the HoverLeave style at once as the resting look.
    setting.initWdgets(&button, first);
    QCOMPARE(button.styleSheet(), QString("color:red;"));
    QMap<QEvent::Type, QString> second {{QEvent::HoverLeave, "color:green;"}};
    // A second registration of the same widget is ignored: green is not applied, and the
    // HoverEnter style of the first map still works below.
    setting.initWdgets(&button, second);
    QCOMPARE(button.styleSheet(), QString("color:red;"));
    setting.setCurStyle(&button, QEvent::HoverEnter);
    QCOMPARE(button.styleSheet(), QString("color:blue;"));
    // An event type without a registered style leaves the present one in place.
    setting.setCurStyle(&button, QEvent::MouseButtonPress);
    QCOMPARE(button.styleSheet(), QString("color:blue;"));

    QPushButton noLeave;
    noLeave.setStyleSheet("color:pink;");
    QMap<QEvent::Type, QString> pressOnly {{QEvent::MouseButtonPress, "color:black;"}};
    setting.initWdgets(&noLeave, pressOnly);
    // Without a HoverLeave entry, registration clears the style sheet the widget had before.
    QCOMPARE(noLeave.styleSheet(), QString());

    QPushButton stranger;
    stranger.setStyleSheet("color:pink;");
    // A widget that was never registered keeps its own style sheet.
    setting.setCurStyle(&stranger, QEvent::HoverEnter);
    QCOMPARE(stranger.styleSheet(), QString("color:pink;"));
}

void ContainersTest::roundedImageTakesTheMaskShape()
{
    QPixmap source(400, 300);
    source.fill(Qt::red);
    QPixmap mask(50, 50);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(0, 0, 50, 50);
    }
    QPixmap out;
    // The result takes the size of the mask, not of the 400 by 300 source, and is cut to the
    // mask's opaque shape.
    StyleSheet::GetRundedRectImage(source, out, mask, false);
    QCOMPARE(out.size(), QSize(50, 50));
    const QImage image = out.toImage();
    // (1, 1) lies about 34 pixels from the centre, outside the radius of 25, so it has to be
    // transparent.
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    QCOMPARE(QColor(image.pixel(25, 25)), QColor(Qt::red));
    QPixmap none;
    // A null mask leaves the output pixmap null.
    StyleSheet::GetRundedRectImage(source, none, QPixmap(), true);
    QVERIFY(none.isNull());
}

void ContainersTest::hyperlinkReportsOnlyWithAUrl()
{
    HyperlinkLabel label;
    label.setText("帮助");
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy spy(&label, &HyperlinkLabel::clicked);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    label.setUrl("https://toravi.example/help");
    // The right button counts as a click too once there is a URL; the signal carries the text
    // first and then the URL.
    QTest::mouseClick(&label, Qt::RightButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last(), QList<QVariant>({"帮助", "https://toravi.example/help"}));
    label.setUrl(QString());
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    label.setTitle(true);
    QCOMPARE(label.font().weight(), 75);
}

void ContainersTest::lightBoxWithEmptyTextPaintsNothing()
{
    LightTextBackBox plain;
    LightTextBackBox marked;
    marked.setSelectBackVisible(true);
    for (auto *box : {&plain, &marked})
        box->resize(120, 24);
    // The back marking depends on text: with none, the flag makes no visible difference.
    QCOMPARE(marked.grab().toImage(), plain.grab().toImage());
    plain.setText("类目");
    marked.setText("类目");
    QVERIFY(marked.grab().toImage() != plain.grab().toImage());
}

TORAVI_TEST_CLASS(ContainersTest)
#include "ContainersTest.moc"
