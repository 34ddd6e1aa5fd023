/*
 * Drives the batch prompts with simulated mouse and key input, then checks the code exec()
 * returns, the answer ask() gives, and how the question text is painted. Data rows name a kind,
 * which make() turns into a new prompt, and an answer, which is a button's object name or one of
 * the words "skip" and "escape". Since a modal prompt blocks its caller, the input is queued on a
 * timer before the prompt starts. Prompts closed through exec() delete themselves, so tests hold
 * them by QPointer and build a new one for each run.
 */
#include "commodity/kit/CMDownloadPromptWindow.h"
#include "commodity/kit/CMFullDownloadPromptWindow.h"
#include "commodity/kit/CMOverRangePromptWindow.h"
#include "commodity/kit/CMUploadPromptWindow.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
// Runs the prompt modally and lets the action act on it once it is shown.
int runPrompt(QDialog *prompt, const std::function<void(QDialog *)> &action)
{
    // The prompt may be gone by the time the timer's callback runs or finishes waiting, so the
    // callback holds a QPointer and tests it first.
    QPointer<QDialog> guard(prompt);
    // Queued before exec(), which does not return until the prompt closes; the shot then fires
    // inside the prompt's own event loop. With the prompt as context object, its destruction also
    // drops a pending shot.
    QTimer::singleShot(0, prompt, [guard, action] {
        if (guard && QTest::qWaitForWindowExposed(guard.data()))
            action(guard.data());
    });
    return prompt->exec();
}

void click(QDialog *dialog, const char *name)
{
    // Buttons are found by object name, so renaming one in a prompt breaks these tests. QVERIFY
    // leaves only this helper: the test is marked failed, but the calling lambda carries on.
    auto *button = dialog->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void escape(QDialog *dialog)
{
    QTest::keyClick(dialog, Qt::Key_Escape);
}

// Any kind other than the first three gives the over-range prompt, which is why the tables below
// can spell it both "overrange" and "overRange".
QDialog *make(const QString &kind)
{
    if (kind == "download")
        return new CMDownloadPromptWindow(QStringLiteral("CommodityDownloadTipsWindow"));
    if (kind == "full")
        return new CMFullDownloadPromptWindow(QStringLiteral("CommodityFullDownloadTipsWindow"));
    if (kind == "upload")
        return new CMUploadPromptWindow(QStringLiteral("CommodityUploadPromptWindow"));
    return new CMOverRangePromptWindow(QStringLiteral("CommodityOverRangePromptWindow"));
}
} // namespace

class BatchPromptTest : public QObject
{
    Q_OBJECT
private slots:
    // The number from exec() depends on the prompt, while ask() maps it to a shared answer: No is
    // 2 for "download" and "full" but 0 for "upload" and "overrange". Code that reads the raw
    // number must know which prompt it came from.
    void resultsOfEachAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<Question::Answer>("asked");
        QTest::newRow("download confirm") << "download"
                                          << "saveBtn" << 1 << Question::Answer::Yes;
        QTest::newRow("download skip") << "download"
                                       << "skip" << 2 << Question::Answer::No;
        // Only the download prompt has a third outcome: cancelling, closing or Escape gives 3 and
        // Cancel, distinct from skipping, which gives 2 and No.
        QTest::newRow("download cancel") << "download"
                                         << "cancelBtn" << 3 << Question::Answer::Cancel;
        QTest::newRow("download close") << "download"
                                        << "sysClose" << 3 << Question::Answer::Cancel;
        QTest::newRow("download escape") << "download"
                                         << "escape" << 3 << Question::Answer::Cancel;
        QTest::newRow("full yes") << "full"
                                  << "saveBtn" << 1 << Question::Answer::Yes;
        QTest::newRow("full no") << "full"
                                 << "cancelBtn" << 2 << Question::Answer::No;
        QTest::newRow("full close") << "full"
                                    << "sysClose" << 2 << Question::Answer::No;
        QTest::newRow("full escape") << "full"
                                     << "escape" << 2 << Question::Answer::No;
        QTest::newRow("upload yes") << "upload"
                                    << "saveBtn" << 1 << Question::Answer::Yes;
        QTest::newRow("upload no") << "upload"
                                   << "cancelBtn" << 0 << Question::Answer::No;
        QTest::newRow("upload escape") << "upload"
                                       << "escape" << 0 << Question::Answer::No;
        QTest::newRow("over-range yes") << "overrange"
                                        << "saveBtn" << 1 << Question::Answer::Yes;
        QTest::newRow("over-range close") << "overrange"
                                          << "sysClose" << 0 << Question::Answer::No;
    }
    void resultsOfEachAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QString, answer);
        QFETCH(int, result);
        QFETCH(Question::Answer, asked);
        // The answer is captured by value because the lambda runs later from a timer, and it
        // serves both the exec() run and the ask() run.
        const auto act = [answer](QDialog *dialog) {
            if (answer == "escape") {
                escape(dialog);
            } else if (answer == "skip") {
                // Skipping has no button of its own. The prompt opens with the first radio button
                // checked; choosing the second makes the same "saveBtn" return 2 instead of 1.
                const QList<QRadioButton *> radios = dialog->findChildren<QRadioButton *>();
                QCOMPARE(radios.size(), 2);
                QVERIFY(radios.at(0)->isChecked());
                QTest::mouseClick(radios.at(1), Qt::LeftButton);
                click(dialog, "saveBtn");
            } else {
                // The temporary byte array lives until the end of this full expression, so the
                // pointer stays valid for the whole click() call.
                click(dialog, answer.toLatin1().constData());
            }
        };
        QDialog *prompt = make(kind);
        // Taken before the prompt runs, since the raw pointer dangles once the closed prompt has
        // deleted itself.
        QPointer<QDialog> guard(prompt);
        QCOMPARE(runPrompt(prompt, act), result);
        // The prompt deletes itself once it is closed.
        QTRY_VERIFY(!guard);

        // Asked through the question call, the same press gives its answer.
        auto *again = static_cast<CMPromptBasicWindow *>(make(kind));
        // The first prompt is used up, so a second one gets the same input. As in runPrompt(), the
        // shot has to be queued before the blocking call.
        QTimer::singleShot(0, again, [again, act] {
            if (QTest::qWaitForWindowExposed(again))
                act(again);
        });
        QCOMPARE(CMPromptBasicWindow::ask(Question::YesDoes::Proceeds, again), asked);
    }

    void wholeQuestionIsShown_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("full download")
            << "full"
            << QStringLiteral(
                   "全量下载将会删除您本地所有商品数据，\n重新下载线上商品。是否全量下载？");
        QTest::newRow("upload") << "upload"
                                << QStringLiteral(
                                       "正在上传中，关闭弹窗将终止上传操作，是否确认关闭？");
        // Unlike the other two texts, which the prompts must already carry, this one is set by the
        // test. It has no line break, so it can reach two lines only by wrapping.
        QTest::newRow("long over-range text")
            << "overRange"
            << QStringLiteral("商品标题超过了平台允许的长度，上传时将会失败。修改后的标题共有六十"
                              "二个字符，超出三十个字符的限制，是否仍然保存到本地？");
    }
    void wholeQuestionIsShown()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QPointer<QDialog> prompt = make(kind);
        // The cast gives null for the other kinds, which keep their built-in question.
        if (auto *overRange = qobject_cast<CMOverRangePromptWindow *>(prompt.data()))
            overRange->setPromptText(text);
        prompt->show();
        QVERIFY(QTest::qWaitForWindowExposed(prompt.data()));
        QLabel *question = nullptr;
        for (QLabel *label : prompt->findChildren<QLabel *>()) {
            // The comparison is exact, so a changed character or line break in the prompt leaves
            // the pointer null and fails the check below.
            if (label->text() == text)
                question = label;
        }
        QVERIFY(question);
        QVERIFY(question->wordWrap());
        QVERIFY(prompt->width() >= 400 && prompt->width() <= 560);
        // Every line has room, inside the body and above the buttons.
        QVERIFY(question->height() >= question->heightForWidth(question->width()));
        // The label's position is mapped to prompt coordinates because the grabbed image is read
        // in those coordinates too.
        const QRect area(question->mapTo(prompt, QPoint(0, 0)), question->size());
        const QWidget *bottom = prompt->findChild<QWidget *>(QStringLiteral("bottomWidget"));
        QVERIFY(area.bottom() < bottom->y());
        // What is drawn: the bands of rows with dark text inside the label are its lines.
        const QImage shot = prompt->grab().toImage();
        QList<int> lineBottoms;
        bool inLine = false;
        // The scan goes one row past the label so that a text band touching the bottom edge is
        // still closed. With rows 20 to 59 and dark pixels on row 59, row 60 counts as light and
        // 59 is recorded; the later check 59 < 59 then fails, which reveals the cut line.
        for (int y = area.top(); y <= area.bottom() + 1; ++y) {
            bool dark = false;
            for (int x = area.left(); !dark && x <= area.right() && y <= area.bottom(); ++x)
                dark = qGray(shot.pixel(x, y)) < 140;
            if (inLine && !dark)
                lineBottoms << y - 1;
            inLine = dark;
        }
        QVERIFY2(lineBottoms.size() >= 2, qPrintable(QString::number(lineBottoms.size())));
        // The last line ends inside the label, not cut at its edge.
        QVERIFY(lineBottoms.last() < area.bottom());
        // A line break of the text is the only break where the prompt is wide enough for it.
        if (text.contains(QLatin1Char('\n')))
            QCOMPARE(lineBottoms.size(), text.count(QLatin1Char('\n')) + 1);
        // This prompt was shown but not closed, so it has not deleted itself and the test must do
        // it.
        delete prompt;
    }

    void overRangeTextReplacesTheQuestion()
    {
        auto *prompt = new CMOverRangePromptWindow(QStringLiteral("over"));
        prompt->setPromptText(QStringLiteral("商家编码不能超过30个字符"));
        QStringList texts;
        for (QLabel *label : prompt->findChildren<QLabel *>())
            texts.append(label->text());
        QVERIFY(texts.contains(QStringLiteral("商家编码不能超过30个字符")));
        // Joining the label texts lets one search show that no label holds the full-download
        // wording.
        QVERIFY(!texts.join(QString()).contains(QStringLiteral("全量下载")));
        delete prompt;
    }

    void setButtonRunsOnPressAndMinimiseStays()
    {
        // Overrides the virtual hook of the base prompt to count how often the set button triggers
        // it.
        struct SetPrompt : CMPromptBasicWindow
        {
            SetPrompt()
                : CMPromptBasicWindow(QStringLiteral("set"))
            { }
            int calls = 0;
            void onSetTemp() override { ++calls; }
        } prompt;
        prompt.setSetBtnProperty(true, QStringLiteral("去设置"));
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));
        auto *setBtn = prompt.findChild<QPushButton *>(QStringLiteral("setBtn"));
        QVERIFY(setBtn->isVisible());
        QCOMPARE(setBtn->text(), QStringLiteral("去设置"));
        // Press and release are sent separately: the count is 1 after the press and still 1 after
        // the release, so the hook is tied to the press and not to a completed click.
        QTest::mousePress(setBtn, Qt::LeftButton);
        QCOMPARE(prompt.calls, 1);
        QTest::mouseRelease(setBtn, Qt::LeftButton);
        QCOMPARE(prompt.calls, 1);
        QVERIFY(prompt.findChild<QPushButton *>(QStringLiteral("sysMin"))->isVisible());
        // The prompt lives on the stack, so closing it must not lead to a delete.
        prompt.setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

TORAVI_TEST_CLASS(BatchPromptTest)
#include "BatchPromptTest.moc"
