/*
 * Checks a modal question helper by both ways of answering it: real keys and clicks on the shown
 * box, and a queue of prepared answers that leaves it unshown. Question::ask() blocks until it has
 * an answer, so a real case first arms whenShown(), whose timer then fires inside the box's own
 * loop and acts there. The queue, the hook and the list of asked questions outlive a single call,
 * so cleanup() resets the seam after each test. The macro stands before the includes because
 * QtTest reads it while its mouse header is compiled, and clicks then travel through the window.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/Question.h"
#include "widgets/mac_FunctionBtn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

using Answer = Question::Answer;
using YesDoes = Question::YesDoes;

namespace {
// Acts on the modal box once its own loop shows it: the real box, not the seam.
void whenShown(const std::function<void(QWidget *box)> &act)
{
    // The timer has no parent and ends itself once it has acted. Call this before the ask() that
    // blocks; whatever act captures by reference has to live until that ask() returns.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget *box = QApplication::activeModalWidget();
        // A dialog can be the active modal widget a moment before it is visible, so such a tick is
        // passed over and the next one, 5 ms later, looks again.
        if (!box || !box->isVisible())
            return;
        // Stopped before act runs, so a loop entered by act cannot fire it twice. deleteLater()
        // rather than delete, since this lambda and its copy of act belong to the timer's
        // connection and are still running.
        poll->stop();
        poll->deleteLater();
        act(box);
    });
    poll->start();
}

// Matches the exact text and skips hidden buttons, so null means the box does not offer that
// answer at the moment.
QPushButton *button(QWidget *box, const QString &text)
{
    for (QPushButton *candidate : box->findChildren<QPushButton *>()) {
        if (candidate->text() == text && candidate->isVisible())
            return candidate;
    }
    return nullptr;
}

// A question box of its own: done() with the code of the button pressed. Its 是 stands first,
// as the first button focused by the window system would take a Return.
class CodedBox : public QDialog
{
public:
    CodedBox()
    {
        auto *one = new QPushButton(QStringLiteral("覆盖"), this);
        auto *two = new QPushButton(QStringLiteral("跳过"), this);
        auto *row = new QHBoxLayout(this);
        row->addWidget(one);
        row->addWidget(two);
        // The codes 1 and 2 leave 0 to QDialog::reject(), so Escape can be told from both buttons.
        connect(one, &QPushButton::clicked, this, [this] { done(1); });
        connect(two, &QPushButton::clicked, this, [this] { done(2); });
        // Tells the kit which button is the yes and which the no; the tests expect them back in
        // this order in Asked::buttons.
        Question::setAnswers(this, one, two);
    }
};

// 1 gives Yes and 2 gives No; anything else, such as the 0 left by Escape, gives Cancel.
Answer codedAnswer(int result)
{
    return result == 1 ? Answer::Yes : (result == 2 ? Answer::No : Answer::Cancel);
}
} // namespace

class QuestionTest : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after each test function and each data row, so no queued answer or record
    // reaches the next one.
    void cleanup() { Question::resetSeam(); }
    void theBoxAnswersByItsButtons_data();
    void theBoxAnswersByItsButtons();
    void returnAnswersTheDefaultAnswer_data();
    void returnAnswersTheDefaultAnswer();
    void queuedAnswersAreTakenInTurnUnshown();
    void theHookSeesTheDressedBox();
    void anOwnBoxMapsItsResult();
    void anOwnBoxDeletedInItsLoopGivesWhenGone();
};

void QuestionTest::theBoxAnswersByItsButtons_data()
{
    QTest::addColumn<bool>("notice");
    // Either the text of a button or one of the words escape, close and delete, which the test
    // turns into other acts.
    QTest::addColumn<QString>("press");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("是") << false << "是" << Answer::Yes;
    QTest::newRow("否") << false << "否" << Answer::No;
    // The common box has no Cancel of its own: closing it or pressing Escape counts as No, even
    // for a notice that shows no 否.
    QTest::newRow("close strip") << false << "close" << Answer::No;
    QTest::newRow("Escape") << false << "escape" << Answer::No;
    QTest::newRow("notice 确认") << true << "确认" << Answer::Yes;
    QTest::newRow("notice, Escape") << true << "escape" << Answer::No;
    // exec() gives 0, the code of "是", for a box deleted in its loop: that is no "是".
    QTest::newRow("deleted while asked") << false << "delete" << Answer::No;
}

void QuestionTest::theBoxAnswersByItsButtons()
{
    QFETCH(bool, notice);
    QFETCH(QString, press);
    QFETCH(Answer, answer);

    QPointer<QDialog> shown;
    // The hook keeps a reference to a local, so no question may pass through it after this
    // function ends.
    Question::setHook([&shown](QDialog *box) { shown = box; });
    QStringList buttons;
    whenShown([&](QWidget *box) {
        // Gathered before anything is pressed, because the box and its buttons are gone by the
        // time ask() returns.
        buttons.clear();
        for (const QString &text :
             {QStringLiteral("是"), QStringLiteral("否"), QStringLiteral("确认")}) {
            if (button(box, text))
                buttons << text;
        }
        if (press == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (press == QLatin1String("delete")) {
            // Deferred, as this runs inside the box's own event loop; the deletion happens once
            // control is back in that loop.
            box->deleteLater();
        } else if (press == QLatin1String("close")) {
            auto *strip = box->findChild<mac_FunctionBtn *>();
            QTest::mouseClick(
                strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close")),
                Qt::LeftButton);
        } else {
            QTest::mouseClick(button(box, press), Qt::LeftButton);
        }
    });
    Question::Box box(YesDoes::Proceeds);
    box.text = QStringLiteral("确定要取消上传吗？");
    if (notice) {
        box.withNo = false;
        box.yesText = QStringLiteral("确认");
    }
    // Blocks here while the timer armed above finds the box and presses.
    QCOMPARE(Question::ask(box), answer);
    const QStringList expected = notice ? QStringList {QStringLiteral("确认")}
                                        : QStringList {QStringLiteral("是"), QStringLiteral("否")};
    QCOMPARE(buttons, expected);
    // The box is gone once the answer is back.
    QVERIFY(shown.isNull());
    // A real question is not recorded as a seam's one.
    QVERIFY(Question::asked().isEmpty());
}

void QuestionTest::returnAnswersTheDefaultAnswer_data()
{
    QTest::addColumn<bool>("ownBox");
    QTest::addColumn<YesDoes>("yesDoes");
    QTest::addColumn<int>("key");
    QTest::addColumn<Answer>("byDefault");
    // Only a yes that merely proceeds is the default; where it discards, deletes or overwrites, a
    // bare Return has to give No.
    const struct
    {
        const char *name;
        YesDoes yesDoes;
        Answer byDefault;
    } kinds[] = {
        {"proceeds", YesDoes::Proceeds, Answer::Yes},
        {"discards", YesDoes::Discards, Answer::No},
        {"deletes", YesDoes::Deletes, Answer::No},
        {"overwrites", YesDoes::Overwrites, Answer::No},
    };
    // Four kinds, two boxes and two keys make 16 rows, with names such as "own box, deletes,
    // keypad Enter".
    for (const auto &kind : kinds) {
        for (const bool ownBox : {false, true}) {
            for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
                QTest::addRow("%s, %s, %s",
                              ownBox ? "own box" : "common box",
                              kind.name,
                              key == Qt::Key_Return ? "Return" : "keypad Enter")
                    << ownBox << kind.yesDoes << key << kind.byDefault;
            }
        }
    }
}

void QuestionTest::returnAnswersTheDefaultAnswer()
{
    QFETCH(bool, ownBox);
    QFETCH(YesDoes, yesDoes);
    QFETCH(int, key);
    QFETCH(Answer, byDefault);
    QString focused;
    whenShown([&focused, key](QWidget *box) {
        // Made active by hand so that focusWidget() reports a widget of this box without waiting
        // for a window manager.
        QApplication::setActiveWindow(box);
        QWidget *focus = QApplication::focusWidget();
        if (auto *answer = qobject_cast<QPushButton *>(focus))
            focused = answer->text();
        // Qt marks the Enter of the number pad with KeypadModifier, so the simulated key carries
        // it too.
        const Qt::KeyboardModifiers keypad
            = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(focus ? focus : box, Qt::Key(key), keypad);
    });
    if (ownBox) {
        // Cancel as the answer for a vanished box matches neither expected value, so a box lost in
        // its loop cannot pass for a default answer.
        QCOMPARE(Question::ask(yesDoes, new CodedBox, codedAnswer, Answer::Cancel), byDefault);
        // 覆盖 comes first in the layout, so focus on 跳过 shows that the kind of question chose it
        // and not the order of the buttons.
        QCOMPARE(focused,
                 byDefault == Answer::Yes ? QStringLiteral("覆盖") : QStringLiteral("跳过"));
        return;
    }
    Question::Box box(yesDoes);
    box.text = QStringLiteral("正在进行发货，确定取消继续发货？");
    QCOMPARE(Question::ask(box), byDefault);
    QCOMPARE(focused, byDefault == Answer::Yes ? QStringLiteral("是") : QStringLiteral("否"));
}

void QuestionTest::queuedAnswersAreTakenInTurnUnshown()
{
    Question::answerNext({Answer::No, Answer::Yes});
    QCOMPARE(Question::pendingAnswers(), 2);
    QList<QPointer<QDialog>> boxes;
    QList<bool> visible;
    // Both boxes are built and handed to the hook although neither is shown; visibility is noted
    // here because the boxes do not outlast their ask().
    Question::setHook([&](QDialog *box) {
        boxes << box;
        visible << box->isVisible();
    });
    QCOMPARE(Question::ask(YesDoes::Deletes, QStringLiteral("第一个问题")), Answer::No);
    QCOMPARE(Question::pendingAnswers(), 1);
    Question::Box notice(YesDoes::Proceeds);
    notice.text = QStringLiteral("该文件已经不存在");
    notice.withNo = false;
    notice.yesText = QStringLiteral("确认");
    // The second queued answer is taken by a different overload: both forms of ask() draw on the
    // same queue, which goes from 2 to 1 to 0.
    QCOMPARE(Question::ask(notice), Answer::Yes);
    QCOMPARE(Question::pendingAnswers(), 0);

    QCOMPARE(visible, (QList<bool> {false, false}));
    QCOMPARE(boxes.size(), 2);
    QVERIFY(boxes.at(0).isNull() && boxes.at(1).isNull());
    const QList<Question::Asked> asked = Question::asked();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).title, QStringLiteral("提示"));
    QVERIFY(asked.at(0).texts.contains(QStringLiteral("第一个问题")));
    QCOMPARE(asked.at(0).buttons, (QStringList {QStringLiteral("是"), QStringLiteral("否")}));
    // What the kit made the default is recorded as well: 否 for a question that deletes.
    QCOMPARE(asked.at(0).byDefault, QStringLiteral("否"));
    QCOMPARE(asked.at(1).byDefault, QStringLiteral("确认"));
    QVERIFY(asked.at(1).texts.contains(QStringLiteral("该文件已经不存在")));
    QCOMPARE(asked.at(1).buttons, QStringList {QStringLiteral("确认")});

    // With the queue empty the next question is asked for real again.
    whenShown(
        [](QWidget *box) { QTest::mouseClick(button(box, QStringLiteral("是")), Qt::LeftButton); });
    // Only questions answered from the queue are recorded, so the list stays at 2 after this real
    // one.
    QCOMPARE(Question::ask(YesDoes::Proceeds, QStringLiteral("第三个问题")), Answer::Yes);
    QCOMPARE(Question::asked().size(), 2);
}

void QuestionTest::theHookSeesTheDressedBox()
{
    Question::answerNext({Answer::Yes});
    QString name;
    QSize size;
    bool onTop = false;
    QString dressed;
    // The values are copied out inside the hook, since the box no longer exists when the
    // comparisons run.
    Question::setHook([&](QDialog *box) {
        name = box->objectName();
        size = box->size();
        onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        dressed = box->property("dressed").toString();
    });
    Question::Box box(YesDoes::Proceeds);
    box.text = QStringLiteral("磁盘空间不足");
    box.objectName = QStringLiteral("noSpaceMessageBox");
    box.staysOnTop = true;
    box.fixedSize = QSize(330, 200);
    // Runs on the finished window before the hook does: the hook can read the property only if
    // this has already set it.
    box.dress = [](MessageBoxTipsWindow *window) {
        window->setProperty("dressed", QStringLiteral("yes"));
    };
    QCOMPARE(Question::ask(box), Answer::Yes);
    QCOMPARE(name, QStringLiteral("noSpaceMessageBox"));
    QCOMPARE(size, QSize(330, 200));
    QVERIFY(onTop);
    QCOMPARE(dressed, QStringLiteral("yes"));
    // value(0) gives a default entry for an empty list, so a missing record fails the comparison
    // instead of hitting an assertion.
    QCOMPARE(Question::asked().value(0).objectName, QStringLiteral("noSpaceMessageBox"));
}

void QuestionTest::anOwnBoxMapsItsResult()
{
    // The empty text stands for pressing Escape.
    for (const QString &press : {QStringLiteral("覆盖"), QStringLiteral("跳过"), QString()}) {
        QPointer<CodedBox> box = new CodedBox;
        whenShown([press](QWidget *shown) {
            if (press.isEmpty())
                QTest::keyClick(shown, Qt::Key_Escape);
            else
                button(shown, press)->click();
        });
        const Answer expected = press.isEmpty()
            ? Answer::Cancel
            : (press == QStringLiteral("覆盖") ? Answer::Yes : Answer::No);
        // The answer for a vanished box is No here, so the Cancel expected from Escape can only
        // have come through codedAnswer(0).
        QCOMPARE(Question::ask(YesDoes::Proceeds, box, codedAnswer, Answer::No), expected);
        // ask() disposes of the box it is given; the caller must not use or delete it afterwards.
        QVERIFY(box.isNull());
    }
    // Queued, the mapping is not asked: the queued answer is the answer.
    Question::answerNext({Answer::Cancel});
    QPointer<CodedBox> box = new CodedBox;
    bool mapped = false;
    // The mapping would say Yes and a vanished box No, so Cancel can only be the queued answer.
    QCOMPARE(Question::ask(
                 YesDoes::Overwrites,
                 box,
                 [&mapped](int) {
                     mapped = true;
                     return Answer::Yes;
                 },
                 Answer::No),
             Answer::Cancel);
    QVERIFY(!mapped);
    QVERIFY(box.isNull());
    QCOMPARE(Question::asked().value(0).buttons,
             (QStringList {QStringLiteral("覆盖"), QStringLiteral("跳过")}));
    QCOMPARE(Question::asked().value(0).byDefault, QStringLiteral("跳过"));
}

void QuestionTest::anOwnBoxDeletedInItsLoopGivesWhenGone()
{
    auto *box = new CodedBox;
    whenShown([](QWidget *shown) { shown->deleteLater(); });
    // codedAnswer() would turn the 0 of a deleted box into Cancel. Getting No therefore shows that
    // the last argument was used and the result code was not mapped.
    QCOMPARE(Question::ask(YesDoes::Proceeds, box, codedAnswer, Answer::No), Answer::No);
}

TORAVI_TEST_CLASS(QuestionTest)
#include "QuestionTest.moc"
