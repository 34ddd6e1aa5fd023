/*
 * Exercises the shared toast of QCusToolTip: how it sizes its label, where and how long it shows,
 * which icon it carries, which clicks close it and how it waits behind a toast of another kind.
 * The cases take the one instance from getInstance(), show it with setShowText() and read back its
 * labels, position and displayTimer(). Because that instance outlives a case, init() and cleanup()
 * both close it and wait for its deletion. The macro must stand before the QTest headers: it sends
 * simulated clicks through the window system's event path instead of straight to the widget.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/QCusToolTip.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

namespace {
// Finds a label by its object name. An unknown name gives null, and the callers use the result
// without a check.
QLabel *label(QCusToolTip *toast, const char *name)
{
    return toast->findChild<QLabel *>(QLatin1String(name));
}

// The widths of the lines the label breaks its text into at its width.
QList<qreal> lineWidths(const QLabel *message)
{
    QTextLayout layout(message->text(), message->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<qreal> widths;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine(): it decides how many characters
        // this line takes, and so where the next one starts. Once the text is used up,
        // createLine() returns an invalid line and the loop ends.
        line.setLineWidth(message->contentsRect().width());
        widths << line.naturalTextWidth();
    }
    layout.endLayout();
    return widths;
}

QImage resourcePicture(const QString &name)
{
    // Loaded as a pixmap and turned back into an image, so that it has been through the same
    // conversion as the label's picture it is compared with.
    return QPixmap(QStringLiteral(":/Resource/Common/") + name + QStringLiteral(".png")).toImage();
}
} // namespace

class ToastTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void labelWidthFollowsTheText_data();
    void labelWidthFollowsTheText();
    void toastShowsAtThePointForItsTime();
    void secondMessageWidensAndRestartsTheTimer();
    void timeoutClosesAndTheNextToastHasNoIcon();
    void iconShowsTheKindOfMessage_data();
    void iconShowsTheKindOfMessage();
    void clickDecidesWhetherTheToastStays_data();
    void clickDecidesWhetherTheToastStays();
    void failureStandsTheLongestTime_data();
    void failureStandsTheLongestTime();
    void anotherToastWaitsForItsTurn();

private:
    // Ends the shared toast, with its timer and its place in the turns, and every other toast.
    static void closeEveryToast();

    // A toast of another kind that a case puts up; gone after the case, passed or failed.
    QPointer<QWidget> m_other;
};

void ToastTest::closeEveryToast()
{
    QPointer<QCusToolTip> toast = QCusToolTip::getInstance();
    toast->close();
    // close() does not delete at once, so this runs the event loop until the pointer clears. On a
    // timeout the macro leaves this function, and the loop below does not run.
    QTRY_VERIFY(toast.isNull());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::ToolTip)
            window->close();
    }
}

// Whatever ran before (a paste note, a toast of another kind) leaves nothing showing, running or
// waiting.
void ToastTest::init()
{
    closeEveryToast();
}

void ToastTest::cleanup()
{
    // Null if the toast has already deleted itself, and then nothing happens. It goes first, so
    // that a toast which was waiting behind it is still caught by the closing below.
    delete m_other;
    closeEveryToast();
}

void ToastTest::labelWidthFollowsTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one word") << QStringLiteral("已复制");
    QTest::newRow("a character over one line")
        << QStringLiteral("商品标题不能超过六十个字符请修改");
    QTest::newRow("two notes of a paste")
        << QStringLiteral("只粘贴了第一行；运单号不能超过30个字符");
    QTest::newRow("long text") << QStringLiteral(
        "商品编码只能包含字母、数字和下划线，请修改后再保存，"
        "长度不能超过三十个字符");
}

void ToastTest::labelWidthFollowsTheText()
{
    QFETCH(QString, text);
    QCusToolTip *toast = QCusToolTip::getInstance();
    QLabel *message = label(toast, "msgLabel");
    toast->setShowText(QPoint(100, 100), text, 20000);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    const int measured = message->fontMetrics().horizontalAdvance(text);
    QCOMPARE(toast->getLabeltextWidth(), message->width() + 52);
    // The label gets 6 px beyond its text and stops growing at 180 px. With a font of 12 px per
    // character, 16 characters measure 192 and come here, while 3 characters measure 36, giving a
    // label of 42 and a getLabeltextWidth() of 94.
    if (measured + 6 > 180) {
        // Wrapped onto further lines: the toast grows taller, not wider.
        QVERIFY(message->width() <= 180);
        QTRY_COMPARE(message->height(), message->heightForWidth(message->width()));
        QVERIFY(message->height() >= 2 * message->fontMetrics().lineSpacing());
        QVERIFY(toast->height() > 50);
        // As few lines as 180 px take, and no last characters on a line of their own.
        QLabel probe(text);
        probe.setFont(message->font());
        probe.setWordWrap(true);
        // The whole division turns a height into a line count: 32 px at a line spacing of 16 are 2
        // lines. The probe needs the label's own font for this to hold.
        const int lines = probe.heightForWidth(180) / message->fontMetrics().lineSpacing();
        const QList<qreal> widths = lineWidths(message);
        QCOMPARE(widths.size(), lines);
        // Rules out a stray ending: 16 characters of 12 px broken as 15 and 1 give 12 px under 180
        // and fail, while 8 and 8 give 96 under 96 and pass.
        QVERIFY2(
            widths.last() >= widths.first() / 2,
            qPrintable(
                QStringLiteral("last line %1 px of %2 px").arg(widths.last()).arg(widths.first())));
    } else {
        QCOMPARE(message->width(), measured + 6);
        QCOMPARE(toast->height(), 50);
    }
}

void ToastTest::toastShowsAtThePointForItsTime()
{
    QCusToolTip *toast = QCusToolTip::getInstance();
    QCOMPARE(QCusToolTip::getInstance(), toast);
    toast->setText(QStringLiteral("保存成功"));
    toast->setShowText(QPoint(120, 80), 1200);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    QTRY_COMPARE(toast->pos(), QPoint(120, 80));
    QCOMPARE(label(toast, "msgLabel")->text(), QStringLiteral("保存成功"));
    QVERIFY(toast->displayTimer()->isActive());
    QVERIFY(toast->displayTimer()->isSingleShot());
    QCOMPARE(toast->displayTimer()->interval(), 1200);
}

void ToastTest::secondMessageWidensAndRestartsTheTimer()
{
    QCusToolTip *toast = QCusToolTip::getInstance();
    toast->setShowText(QPoint(100, 100), QStringLiteral("已复制"), 1000);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    const int firstWidth = label(toast, "msgLabel")->width();

    toast->setShowText(QPoint(200, 150), QStringLiteral("复制失败，请稍后重试"), 3000);
    QCOMPARE(QCusToolTip::getInstance(), toast);
    // Checked without a retry: setShowText() has to have resized the label by the time it returns,
    // even when the toast is already up.
    QVERIFY(label(toast, "msgLabel")->width() > firstWidth);
    QCOMPARE(toast->displayTimer()->interval(), 3000);
    QVERIFY(toast->displayTimer()->isActive());
    QTRY_COMPARE(toast->pos(), QPoint(200, 150));
}

void ToastTest::timeoutClosesAndTheNextToastHasNoIcon()
{
    QPointer<QCusToolTip> toast = QCusToolTip::getInstance();
    toast->setShowText(QPoint(100, 100), QStringLiteral("已保存"), 1500, QCusToolTip::VALID_TYPE);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    QVERIFY(label(toast, "iconLabel")->isVisible());

    // Restarts the running timer with no delay, so the real timeout path runs on the next pass of
    // the event loop instead of after 1500 ms.
    toast->displayTimer()->start(0);
    QTRY_VERIFY(toast.isNull());

    QCusToolTip *next = QCusToolTip::getInstance();
    next->setShowText(QPoint(100, 100), QStringLiteral("已复制"), 1000);
    QVERIFY(QTest::qWaitForWindowExposed(next));
    QVERIFY(!label(next, "iconLabel")->isVisible());
}

void ToastTest::iconShowsTheKindOfMessage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("picture");
    QTest::newRow("warning") << 0 << "waring";
    QTest::newRow("valid") << 1 << "valid";
    QTest::newRow("error") << 2 << "error";
    // A value outside the three kinds above still shows the 16 by 16 icon label, but with no
    // picture in it; the empty name selects that check.
    QTest::newRow("unknown kind") << 7 << "";
}

void ToastTest::iconShowsTheKindOfMessage()
{
    QFETCH(int, type);
    QFETCH(QString, picture);
    QCusToolTip *toast = QCusToolTip::getInstance();
    toast->setShowText(
        QPoint(100, 100), QStringLiteral("提示"), 2000, static_cast<QCusToolTip::TipType_e>(type));
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    QLabel *icon = label(toast, "iconLabel");
    QVERIFY(icon->isVisible());
    QCOMPARE(icon->size(), QSize(16, 16));
    if (picture.isEmpty())
        QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());
    else
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage(), resourcePicture(picture));
}

void ToastTest::clickDecidesWhetherTheToastStays_data()
{
    QTest::addColumn<bool>("onToast");
    QTest::newRow("click elsewhere closes it") << false;
    QTest::newRow("click on it keeps it") << true;
}

void ToastTest::clickDecidesWhetherTheToastStays()
{
    QFETCH(bool, onToast);
    QWidget other;
    // Stands clear of the toast at (60, 60): the click at (50, 50) inside this window falls on
    // (450, 350) of the screen.
    other.setGeometry(400, 300, 200, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QPointer<QCusToolTip> toast = QCusToolTip::getInstance();
    toast->setShowText(QPoint(60, 60), QStringLiteral("请选择商品"), 3000);
    QVERIFY(QTest::qWaitForWindowExposed(toast));
    if (onToast)
        QTest::mouseClick(toast, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    else
        QTest::mouseClick(&other, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));

    if (onToast) {
        // Whatever the press set going has run: posted events and deferred deletes.
        QCoreApplication::sendPostedEvents();
        // Deferred deletes have to be asked for by type: the general call above leaves those
        // posted at this same event loop level in the queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(toast);
        QVERIFY(toast->isVisible());
        QVERIFY(toast->displayTimer()->isActive());
    } else {
        QTRY_VERIFY(toast.isNull());
    }
}

void ToastTest::failureStandsTheLongestTime_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("stands");
    // A failure (2) stands for the longer of the time asked for and 3000 ms: 1000 becomes 3000,
    // 5000 stays. The other kinds below keep the time they asked for.
    QTest::newRow("failure asked for a second") << 2 << 1000 << 3000;
    QTest::newRow("failure asked for longer") << 2 << 5000 << 5000;
    QTest::newRow("success") << 1 << 1000 << 1000;
    QTest::newRow("warning") << 0 << 2000 << 2000;
}

void ToastTest::failureStandsTheLongestTime()
{
    QFETCH(int, type);
    QFETCH(int, asked);
    QFETCH(int, stands);
    QCusToolTip *toast = QCusToolTip::getInstance();
    // The kind is set ahead of the call that starts the timer, which is given none, so the minimum
    // time must follow from the kind the toast already holds.
    toast->setIconLabel(static_cast<QCusToolTip::TipType_e>(type));
    toast->setText(QStringLiteral("修改卖家备注失败"));
    toast->setShowText(QPoint(100, 100), asked);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->displayTimer()->interval(), stands);
    QCOMPARE(int(QCusToolTip::FailureMs), 3000);
}

void ToastTest::anotherToastWaitsForItsTurn()
{
    // A toast of another kind, up at the same place.
    m_other = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    QPointer<QWidget> &other = m_other;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->setGeometry(100, 100, 200, 60);
    // With no other toast up, the turn comes at once and the function runs inside this call, as
    // the next check requires.
    QCusToolTip::showInTurn(other, [&other] { other->show(); });
    QVERIFY(other->isVisible());

    QPointer<QCusToolTip> toast = QCusToolTip::getInstance();
    toast->setShowText(QPoint(100, 100), QStringLiteral("第一条"), 2000);
    toast->setShowText(QPoint(100, 100), QStringLiteral("第二条"), 1000);
    // Not over the other one: it waits, with its latest text and time.
    QVERIFY(!toast->isVisible());
    // The timer must not run while the toast waits, or the wait would eat into the 1000 ms it is
    // to be seen.
    QVERIFY(!toast->displayTimer()->isActive());
    other->close();
    QTRY_VERIFY(toast && toast->isVisible());
    QCOMPARE(label(toast, "msgLabel")->text(), QStringLiteral("第二条"));
    QCOMPARE(toast->displayTimer()->interval(), 1000);
    QVERIFY(toast->displayTimer()->isActive());
    QTRY_VERIFY(!other);

    // Its own next message replaces it at once, as before.
    toast->setShowText(QPoint(120, 100), QStringLiteral("第三条"), 1500);
    QVERIFY(toast->isVisible());
    QCOMPARE(label(toast, "msgLabel")->text(), QStringLiteral("第三条"));
}

TORAVI_TEST_CLASS(ToastTest)
#include "ToastTest.moc"
