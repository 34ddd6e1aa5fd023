/*
 * Builds the program's different question boxes and checks that they share one look and one
 * behaviour for the Return key. build creates the box named by a test row and returns it as an
 * Asked with its default button, other buttons and message label. The test shows the box, waits
 * for the default button to get the focus, takes one picture of the box and samples button colours
 * and the icon from it. Only then does it press Return and count the clicks, since an answer may
 * close the box.
 */
#include "tests/support/TestSupport.h"

#include "commodity/kit/CMOverRangePromptWindow.h"
#include "legacyui/login/HintDlg.h"
#include "trade/print/WaybilltempTipsWindow.h"
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/QuestionLook.h"
#include "widgets/ToraviHintBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
struct Asked
{
    // Owns the dialog. The pointers below refer to its child widgets and are valid only as long as
    // it lives.
    std::unique_ptr<QDialog> box;
    QPushButton *byDefault = nullptr;
    QList<QPushButton *> others;
    QLabel *message = nullptr;
};

QPushButton *button(QWidget *box, const QString &text)
{
    for (QPushButton *candidate : box->findChildren<QPushButton *>()) {
        // The box has not been shown when this is called, so isVisible() would be false
        // throughout. isVisibleTo asks whether the button would appear with its box, which skips
        // buttons hidden on purpose.
        if (candidate->text() == text && candidate->isVisibleTo(box))
            return candidate;
    }
    return nullptr;
}

QLabel *label(QWidget *box, const QString &text)
{
    for (QLabel *candidate : box->findChildren<QLabel *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Each way the program asks, built as its callers build it.
Asked build(const QString &road)
{
    // A road that matches no branch leaves the box null, and the test stops at its first check.
    Asked asked;
    if (road.startsWith(QLatin1String("common box"))) {
        auto *box = new MessageBoxTipsWindow;
        box->setMessageBoxContent(QStringLiteral("正在进行发货，确定取消继续发货？"));
        const bool safe = road.endsWith(QLatin1String("否"));
        // Only the safe variant sets the default answer itself; the other relies on the box making
        // 是 its default.
        if (safe)
            Question::setDefaultAnswer(box, button(box, QStringLiteral("否")));
        asked.box.reset(box);
        asked.byDefault = button(box, safe ? QStringLiteral("否") : QStringLiteral("是"));
        asked.others << button(box, safe ? QStringLiteral("是") : QStringLiteral("否"));
        asked.message = label(box, QStringLiteral("正在进行发货，确定取消继续发货？"));
    } else if (road.startsWith(QLatin1String("batch wipe"))) {
        auto *prompt
            = new CMOverRangePromptWindow(QStringLiteral("CommodityOverRangePromptWindow"));
        prompt->setPromptText(QStringLiteral("将清空所选商品的商家编码，是否继续？"));
        Question::setDefaultAnswer(prompt, button(prompt, QStringLiteral("否")));
        asked.box.reset(prompt);
        asked.byDefault = button(prompt, QStringLiteral("否"));
        asked.others << button(prompt, QStringLiteral("是"));
        asked.message = label(prompt, QStringLiteral("将清空所选商品的商家编码，是否继续？"));
    } else if (road.startsWith(QLatin1String("exit"))) {
        auto *box = new ToraviHintBox;
        box->setHeaderTitle(QStringLiteral("退出Toravi助手    "));
        box->initBox(1, QStringLiteral("确定退出程序？"));
        asked.box.reset(box);
        asked.byDefault = button(box, QStringLiteral("确定"));
        asked.others << button(box, QStringLiteral("取消"));
        asked.message = label(box, QStringLiteral("确定退出程序？"));
    } else if (road.startsWith(QLatin1String("waybill template"))) {
        auto *box = new WaybilltempTipsWindow(QString());
        box->setTipsText(QStringLiteral("当前运单模板已进行修改，是否保存修改？"));
        // The captions have to be set before the lookups below, which find the buttons by these
        // texts.
        box->setSaveButtonName(QStringLiteral("是"));
        box->setCancelButtonName(QStringLiteral("否"));
        asked.box.reset(box);
        asked.byDefault = button(box, QStringLiteral("是"));
        asked.others << button(box, QStringLiteral("否"));
        asked.message = label(box, QStringLiteral("当前运单模板已进行修改，是否保存修改？"));
    } else if (road.startsWith(QLatin1String("account deletion"))) {
        auto *box = new HintDlg;
        box->setHintType(HintDlg::DeleteAccount);
        asked.box.reset(box);
        asked.byDefault = button(box, QStringLiteral("确定"));
        asked.others << button(box, QStringLiteral("取消"));
        asked.message = label(box, QStringLiteral("选择删除账号类型："));
    }
    return asked;
}

QColor middleLeft(const QImage &image)
{
    // Inside the 2-pixel border, clear of the text in the middle.
    return image.pixelColor(5, image.height() / 2);
}

QColor border(const QImage &image)
{
    // Column 0 is the outermost pixel of the border, taken at half height to stay clear of the
    // corners.
    return image.pixelColor(0, image.height() / 2);
}

bool near(const QColor &a, const QColor &b)
{
    // Each channel may differ by up to 23, which allows for blending. The default blue and the
    // ring stay distinct: their green values are 144 and 43.
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
        && qAbs(a.blue() - b.blue()) < 24;
}

QString name(const QColor &color)
{
    return color.name();
}
} // namespace

// Every question of the program looks one way: its icon beside the message, the answer Return
// takes drawn blue as the default with a ring for the focus, the other answers white.
class QuestionLookTest : public QObject
{
    Q_OBJECT
private slots:
    void returnTakesTheAnswerDrawnAsDefault_data();
    void returnTakesTheAnswerDrawnAsDefault();
};

void QuestionLookTest::returnTakesTheAnswerDrawnAsDefault_data()
{
    QTest::addColumn<QString>("road");
    // build matches the start of these strings, and for the common box also the last character, so
    // texts here and there must change together.
    QTest::newRow("common box, 是") << "common box 是";
    QTest::newRow("common box, safe 否") << "common box 否";
    QTest::newRow("batch wipe, safe 否") << "batch wipe";
    QTest::newRow("exit, 确定/取消") << "exit";
    QTest::newRow("account deletion, radio choice") << "account deletion";
    QTest::newRow("waybill template, 是/否") << "waybill template";
}

void QuestionLookTest::returnTakesTheAnswerDrawnAsDefault()
{
    QFETCH(QString, road);
    Asked asked = build(road);
    QVERIFY(asked.box);
    QVERIFY(asked.byDefault);
    QVERIFY(asked.message);
    QDialog *box = asked.box.get();
    // The unique_ptr already owns the box. If closing deleted it as well, it would be destroyed
    // twice, and the buttons would be gone before the clicks are counted.
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QApplication::setActiveWindow(box);
    // The ring is drawn for the focus, so the picture may be taken only after the focus has
    // arrived.
    QTRY_VERIFY(asked.byDefault->hasFocus());

    const QColor blue(0x00, 0x90, 0xFF);
    const QColor white(Qt::white);
    const QColor ring(0x00, 0x2B, 0x6B);
    const QImage drawn = box->grab().toImage();
    const auto part = [&](QWidget *widget) {
        // The picture covers the whole box, so a button's rectangle is first mapped to box
        // coordinates, however deeply the button is nested.
        const QRect at(widget->mapTo(box, QPoint(0, 0)), widget->size());
        return drawn.copy(at);
    };
    const QImage chosen = part(asked.byDefault);
    QVERIFY2(near(middleLeft(chosen), blue), qPrintable(name(middleLeft(chosen))));
    QVERIFY2(near(border(chosen), ring), qPrintable(name(border(chosen))));
    for (QPushButton *other : asked.others) {
        QVERIFY(other);
        const QImage plain = part(other);
        QVERIFY2(near(middleLeft(plain), white), qPrintable(name(middleLeft(plain))));
        QVERIFY2(!near(border(plain), ring), qPrintable(name(border(plain))));
    }
    // The question's icon stands at the message's left, on its first line.
    const QImage icon = QImage(QuestionLook::iconPath()).convertToFormat(QImage::Format_ARGB32);
    QColor mark;
    for (int x = 0; x < icon.width() && !mark.isValid(); ++x) {
        const QColor c = icon.pixelColor(x, icon.height() / 2);
        // The first opaque, strongly coloured pixel at half height stands for the icon. Blended
        // edge pixels and white or grey ones are passed over, as they could match other parts of
        // the box.
        if (c.alpha() == 255 && c.saturation() > 100)
            mark = c;
    }
    // A missing icon file ends here: a null image has width 0, so the loop finds no colour.
    QVERIFY(mark.isValid());
    // Beside it: in the message's own row.
    QWidget *row = asked.message->parentWidget();
    // The strip runs from the left edge of the message's row to the right edge of the message,
    // starting at the message's top and as high as the icon. With a message 40 pixels into its row
    // and 200 wide, it is 240 wide.
    const QRect besideAt(row->mapTo(box, QPoint(0, 0)).x(),
                         asked.message->mapTo(box, QPoint(0, 0)).y(),
                         asked.message->mapTo(row, QPoint(0, 0)).x() + asked.message->width(),
                         icon.height());
    const QImage beside = drawn.copy(besideAt);
    bool found = false;
    for (int y = 0; y < beside.height() && !found; ++y) {
        for (int x = 0; x < beside.width() && !found; ++x)
            found = near(beside.pixelColor(x, y), mark);
    }
    QVERIFY2(found, qPrintable(name(mark)));

    // Return takes the answer drawn as default.
    QSignalSpy chosenClicks(asked.byDefault, &QPushButton::clicked);
    // QSignalSpy cannot be copied, so the list holds shared pointers to the spies.
    QList<std::shared_ptr<QSignalSpy>> otherClicks;
    for (QPushButton *other : asked.others)
        otherClicks << std::make_shared<QSignalSpy>(other, &QPushButton::clicked);
    // The key goes to the widget that has the focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(chosenClicks.count(), 1);
    for (const auto &spy : otherClicks)
        QCOMPARE(spy->count(), 0);
}

TORAVI_TEST_CLASS(QuestionLookTest)
#include "QuestionLookTest.moc"
