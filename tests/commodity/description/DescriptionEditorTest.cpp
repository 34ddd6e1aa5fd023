/*
 * Tests the message bridge between the editor and its web page, first with a bare bridge and
 * scripted answers, then with one real editor view shared by the later tests. Requests leave the
 * bridge through sendMsg and answers come back through onWebMessage. The shared view is built once
 * and used only after its page has reported ready. Edits stay in that page between tests, so a
 * test that reads content sets its own first.
 */
#include "MediaFixture.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "commodity/editor/JsContext.h"
#include "commodity/editor/QRichTextEdit.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Runs a script in the page and waits for its result.
QVariant runScript(QRichTextEdit &editor, const QString &script)
{
    // runJavaScript returns at once and hands over the value later, so the function waits on a
    // flag. The flag is separate because a script may itself yield an invalid value.
    QVariant result;
    bool done = false;
    editor.webView()->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    TestSupport::waitUntil([&] { return done; }, 10000);
    return result;
}

// A page stand-in: answers "getContent" with the given texts, one per read, then stays silent.
struct FakePage
{
    explicit FakePage(JsContext &bridge, QStringList answers = {})
        : m_answers(std::move(answers))
    {
        // The bridge is the context object, so the connection ends with it. The lambda holds this,
        // so the page must stay in place for as long as the bridge sends.
        QObject::connect(&bridge,
                         &JsContext::sendMsg,
                         &bridge,
                         [this, &bridge](const QString &type, const QString &text) {
                             sent << qMakePair(type, text);
                             // The answer is given from inside the sendMsg emission, so the bridge
                             // must already be expecting it when it sends the request. With no
                             // answers left the request is only recorded, which plays a silent
                             // page.
                             if (type == QLatin1String("getContent") && !m_answers.isEmpty())
                                 bridge.onWebMessage(QStringLiteral("content"),
                                                     m_answers.takeFirst());
                         });
    }
    QList<QPair<QString, QString>> sent;

private:
    QStringList m_answers;
};

// Accepts the next picture picker with the given address once it shows.
void acceptNextPicker(const QString &url, bool accept)
{
    // Arm this before the step that opens the picker, since that step may not return until the
    // picker closes. The timer has no parent and removes itself after handling one picker.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, url, accept] {
        // The tests hold no pointer to the picker, so it is searched for among the top-level
        // widgets. That list includes hidden ones, hence the visibility check.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *picker = qobject_cast<CommodityChoosePhoto *>(w);
            if (!picker || !picker->isVisible())
                continue;
            // This runs inside the timer's own slot, and the captured url and accept are still
            // read below, so the timer may only be deleted later.
            poll->deleteLater();
            picker->setPhotoUrl(url);
            accept ? picker->accept() : picker->reject();
            return;
        }
    });
    poll->start(20);
}

} // namespace

// QtTest runs initTestCase before the first test and cleanupTestCase after the last, wherever they
// are declared. A slot ending in _data supplies the rows for the test of the same name.
class DescriptionEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void contentBeforeReadyIsSentOnReady()
    {
        JsContext bridge;
        // Connected before any content is set, so a message sent too early would be recorded.
        FakePage page(bridge);
        bridge.setHtmlContent(QStringLiteral("<p>早</p>"));
        QVERIFY(page.sent.isEmpty());
        bridge.onWebMessage(QStringLiteral("isready"), QString());
        QCOMPARE(page.sent.size(), 1);
        QCOMPARE(page.sent.first().first, QStringLiteral("showContent"));
        QCOMPARE(page.sent.first().second, QStringLiteral("<p>早</p>"));
        // Once ready, showing sends at once.
        bridge.setHtmlContent(QStringLiteral("<p>再</p>"));
        QCOMPARE(page.sent.size(), 2);
        QCOMPARE(page.sent.last().second, QStringLiteral("<p>再</p>"));
    }

    void readsWithoutAnswerReportNoAnswer()
    {
        JsContext bridge;
        bridge.onWebMessage(QStringLiteral("isready"), QString());
        // There is one answer for several reads: the first read takes it and the later ones meet
        // silence.
        FakePage page(bridge, {QStringLiteral("<p>a</p>\n<p>b\nc</p>")});
        // A stray answer outside a read is not taken for the next read's answer.
        bridge.onWebMessage(QStringLiteral("content"), QStringLiteral("<p>stray</p>"));

        bool answered = false;
        // A line break between two elements is dropped while one inside a paragraph stays, so
        // "</p>\n<p>b\nc" becomes "</p><p>b\nc".
        QCOMPARE(bridge.getHtmlContent(&answered), QStringLiteral("<p>a</p><p>b\nc</p>"));
        QVERIFY(answered);
        // An empty result alone could also mean an empty page; the flag tells the two apart.
        QCOMPARE(bridge.getHtmlContent(&answered), QString());
        QVERIFY(!answered);
        bridge.onWebMessage(QStringLiteral("content"), QStringLiteral("<p>late</p>"));
        QCOMPARE(bridge.getHtmlContent(&answered), QString());
        QVERIFY(!answered);
    }

    void bridgeDeletedDuringReadReturnsNoAnswer()
    {
        // On the heap, so that the timer can delete it while the read is still waiting. No page is
        // connected, so no answer can end the read first.
        auto *bridge = new JsContext;
        bridge->onWebMessage(QStringLiteral("isready"), QString());
        QTimer::singleShot(50, [bridge] { delete bridge; });
        // Starts as true, so a false afterwards proves that the read wrote it.
        bool answered = true;
        QCOMPARE(bridge->getHtmlContent(&answered), QString());
        QVERIFY(!answered);
    }

    void unknownMessagesChangeNothing()
    {
        JsContext bridge;
        FakePage page(bridge);
        bridge.onWebMessage(QStringLiteral("whatever"), QStringLiteral("x"));
        QVERIFY(!bridge.isReady());
        QVERIFY(page.sent.isEmpty());
    }

    void imageElementTakesOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("element");
        QTest::newRow("https") << "https://img.toravi.example/a.png"
                               << "<img src='https://img.toravi.example/a.png' alt='' />";
        QTest::newRow("http") << "http://127.0.0.1:8080/p.jpg"
                              << "<img src='http://127.0.0.1:8080/p.jpg' alt='' />";
        // The element puts its address in single quotes, so a raw quote would end src and start a
        // new attribute. Here each ' becomes &#39; and the space becomes %20, which keeps the
        // whole text inside src.
        QTest::newRow("quote")
            << "https://a.example/x' onerror='alert(1)"
            << "<img src='https://a.example/x&#39;%20onerror=&#39;alert(1)' alt='' />";
        QTest::newRow("javascript") << "javascript:alert(1)" << QString();
        QTest::newRow("file") << "file:///etc/passwd" << QString();
        QTest::newRow("resource") << ":/Resource/CommodityManagerWindow/folder.png" << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void imageElementTakesOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, element);
        QCOMPARE(JsContext::imageElement(url), element);
    }

    void initTestCase()
    {
        // The picture picker asks the picture space as it opens.
        QVERIFY(MediaFixture::ready());
        // Checked before the view is built, so a missing page file is reported by its path and not
        // as a long wait for ready.
        QVERIFY2(QFile::exists(QRichTextEdit::pagePath()), qPrintable(QRichTextEdit::pagePath()));
        m_editor = new QRichTextEdit;
        m_editor->resize(800, 500);
        m_editor->show();
        QVERIFY(m_editor->pageExists());
        QVERIFY(TestSupport::waitUntil([this] { return m_editor->jsContext()->isReady(); }, 60000));
    }
    // The pointer starts null, so this does no harm if the set-up stopped before the view was
    // made.
    void cleanupTestCase() { delete m_editor; }

    void pageShowsAndReturnsContent()
    {
        m_editor->setHtmlContent(QStringLiteral("<p>第一段</p>\n<p>第二\n段</p>"));
        bool answered = false;
        QCOMPARE(readBack(&answered), QStringLiteral("<p>第一段</p><p>第二\n段</p>"));
        QVERIFY(answered);
        // Typing in the page is what a later read returns.
        runScript(*m_editor,
                  QStringLiteral("document.getElementById('editor').innerHTML='<p>改</p>'"));
        // The script changed the page behind the bridge's back, so a text remembered from the last
        // setHtmlContent would fail here.
        QCOMPARE(readBack(), QStringLiteral("<p>改</p>"));
    }

    void serverHtmlRunsNoScript()
    {
        runScript(*m_editor, QStringLiteral("window.hits=0"));
        // Every piece that could run script adds to window.hits. The SVG animation matters because
        // it would give its link a javascript address only after loading.
        m_editor->setHtmlContent(QStringLiteral(
            "<p>好</p><script>window.hits++</script>"
            "<img src='https://127.0.0.1:1/none.png' onerror='window.hits++'>"
            "<a href='javascript:window.hits++'>l</a><img src='file:///etc/hostname'>"
            "<iframe src='https://127.0.0.1:1/'></iframe>"
            "<svg width='60' height='30'><a><animate attributeName='href' "
            "values='javascript:window.hits++' /><text x='0' y='20'>s</text></a></svg>"));
        const QString html = readBack();
        QVERIFY2(html.startsWith(QStringLiteral("<p>好</p>")), qPrintable(html));
        for (const char *bad : {"script", "onerror", "javascript", "file:", "iframe"})
            QVERIFY2(!html.contains(QLatin1String(bad)), qPrintable(html));
        // The picture itself stays; only its handler is removed.
        QVERIFY(html.contains(QStringLiteral("https://127.0.0.1:1/none.png")));
        runScript(*m_editor,
                  QStringLiteral("document.querySelectorAll('#editor a').forEach(function (a) {"
                                 "a.dispatchEvent(new MouseEvent('click', {bubbles: true, "
                                 "cancelable: true, view: window}));})"));
        QTest::qWait(200); // let a handler, if one survived, run
        QCOMPARE(runScript(*m_editor, QStringLiteral("window.hits")).toInt(), 0);
    }

    void pageCannotLeaveOrOpenWindows()
    {
        const QUrl home = m_editor->webView()->url();
        runScript(*m_editor, QStringLiteral("location.href='https://127.0.0.1:1/away'"));
        // Evaluates to true when the page is refused a new window. The navigation above starts
        // later than the script that asks for it, hence the wait before comparing addresses.
        QCOMPARE(runScript(*m_editor, QStringLiteral("window.open('https://127.0.0.1:1/')===null")),
                 QVariant(true));
        QTest::qWait(300);
        QCOMPARE(m_editor->webView()->url(), home);
        QCOMPARE(runScript(*m_editor, QStringLiteral("typeof QWebChannel")).toString(),
                 QStringLiteral("function"));
    }

    void imageRequestInsertsThePickedPicture()
    {
        m_editor->setHtmlContent(QStringLiteral("<p>图</p>"));
        acceptNextPicker(QStringLiteral("https://img.toravi.example/pick.png"), true);
        runScript(*m_editor, QStringLiteral("document.getElementById('imageBtn').click()"));
        // The insertion reaches the page after the picker closes, so the content is read
        // repeatedly. The page writes the element in its own form, with double quotes and no
        // closing slash.
        QTRY_VERIFY_WITH_TIMEOUT(m_editor->getHtmlContent().contains(QStringLiteral(
                                     "<img src=\"https://img.toravi.example/pick.png\" alt=\"\">")),
                                 10000);
    }

    void cancelledOrEmptyPickInsertsNothing_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancelled") << "https://img.toravi.example/no.png" << false;
        QTest::newRow("accepted empty") << QString() << true;
        QTest::newRow("not a web address") << "file:///etc/hostname" << true;
    }
    void cancelledOrEmptyPickInsertsNothing()
    {
        QFETCH(QString, url);
        QFETCH(bool, accept);
        m_editor->setHtmlContent(QStringLiteral("<p>空</p>"));
        // Created after setHtmlContent so that its message is not counted, and checked before
        // readBack, which sends a request of its own.
        QSignalSpy sent(m_editor->jsContext(), &JsContext::sendMsg);
        acceptNextPicker(url, accept);
        m_editor->jsContext()->onWebMessage(QStringLiteral("image"), QString());
        QCOMPARE(sent.count(), 0);
        QCOMPARE(readBack(), QStringLiteral("<p>空</p>"));
    }

private:
    // What the page holds, read again until it answers: a busy machine may keep our own page
    // longer than the read's bounded wait.
    QString readBack(bool *answered = nullptr)
    {
        QString html;
        bool said = false;
        // The loop ends on the flag and not on the text, so a page that is really empty counts as
        // an answer.
        TestSupport::waitUntil(
            [this, &html, &said] {
                html = m_editor->getHtmlContent(&said);
                return said;
            },
            15000);
        if (answered)
            *answered = said;
        return html;
    }

    QRichTextEdit *m_editor = nullptr;
};

TORAVI_TEST_CLASS(DescriptionEditorTest)
#include "DescriptionEditorTest.moc"
