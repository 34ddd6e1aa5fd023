#include "DetailFixture.h"

#include "net/RequestTimeLimit.h"

#include "tests/support/DripReply.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/DeliveryInformationWidget.h"
#include "trade/detail/TradeBasicWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeReceiveGoodsWidget.h"
#include "trade/detail/TradeTabWidget.h"
#include "trade/kit/expressWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// How long the server holds the first save before it takes effect and is answered.
const int kHeldMs = 1500;

TradeInfoWidget *pane()
{
    return DetailFixture::get().pane();
}

QPushButton *saveButton()
{
    return DetailFixture::get().saveButton();
}

QJsonObject bookOrder(const QString &code)
{
    return DetailFixture::get().market.orders().book().order(code);
}

// The requests whose path starts with prefix, oldest first.
QList<FakeRequest> requestsUnder(const QString &prefix)
{
    QList<FakeRequest> found;
    for (const FakeRequest &request : DetailFixture::get().market.requests()) {
        if (request.path.startsWith(prefix))
            found << request;
    }
    return found;
}

void typeFreight(const QString &value)
{
    auto *edit = pane()->basicPage()->findChild<QLineEdit *>(QStringLiteral("freightEdit"));
    // No window manager under the test display: make the host the active window first.
    QApplication::setActiveWindow(DetailFixture::get().host());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, value);
    // Away from the field (the save button may be greyed while a save waits).
    pane()->basicPage()->findChild<QTextEdit *>(QStringLiteral("remarkEdit"))->setFocus();
    QTRY_VERIFY(!edit->hasFocus());
}

QLineEdit *receiver()
{
    return pane()->receivePage()->findChild<QLineEdit *>(QStringLiteral("receiveManLineEdit"));
}

QLineEdit *firstWaybill()
{
    auto *holder = pane()->tabWidget()->currentWidget()->findChild<QWidget *>(
        QStringLiteral("packagePage1"));
    return holder ? holder->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")) : nullptr;
}

// One kind of save of the order detail: how to open its page, change what it saves, and read
// what the server and the page hold.
struct SaveKind
{
    QString order;
    QString path; // the prefix of its requests' paths
    QString heldPath; // the whole path of the first save's request
    std::function<bool()> open;
    std::function<void(const QString &)> edit;
    std::function<QString()> onServer;
    std::function<QString()> shown;
};

SaveKind kindOf(const QString &name)
{
    DetailFixture &f = DetailFixture::get();
    SaveKind kind;
    if (name == QLatin1String("remark")) {
        kind.order = QStringLiteral("M10");
        f.addOrder(kind.order, QStringLiteral("10"), {{"orderremark", QStringLiteral("旧备注")}});
        kind.path = kind.heldPath = OrderRoutes::remarkPath;
        kind.open = [] {
            return DetailFixture::get().open(QStringLiteral("M10"));
        };
        kind.edit = [](const QString &value) {
            pane()
                ->basicPage()
                ->findChild<QTextEdit *>(QStringLiteral("remarkEdit"))
                ->setPlainText(value);
        };
        kind.onServer = [] {
            return bookOrder(QStringLiteral("M10")).value("orderremark").toString();
        };
        kind.shown = [] {
            TradeBasicWidget *page = pane()->basicPage();
            return page && page->isBuilt()
                ? page->findChild<QTextEdit *>(QStringLiteral("remarkEdit"))->toPlainText()
                : QString();
        };
    } else if (name == QLatin1String("freight")) {
        kind.order = QStringLiteral("M5");
        f.addOrder(kind.order, QStringLiteral("5"));
        kind.path = kind.heldPath = OrderRoutes::received(OrderRoutes::freightPath);
        kind.open = [] {
            return DetailFixture::get().open(QStringLiteral("M5"));
        };
        kind.edit = typeFreight;
        kind.onServer = [] {
            return bookOrder(QStringLiteral("M5")).value("countFreight").toString();
        };
        kind.shown = [] {
            TradeBasicWidget *page = pane()->basicPage();
            return page && page->isBuilt()
                ? page->findChild<QLineEdit *>(QStringLiteral("freightEdit"))->text()
                : QString();
        };
    } else if (name == QLatin1String("address")) {
        kind.order = QStringLiteral("M10");
        f.addOrder(kind.order, QStringLiteral("10"));
        kind.path = OrderRoutes::saveAddressPath;
        kind.heldPath = OrderRoutes::saveAddressPath
            + QStringLiteral("江苏省_南京市_玄武区_人民路1号_100_1001_100101_210000__13900000000_"
                             "王五_M10_第1街道_1001011");
        kind.open = [] {
            if (!DetailFixture::get().open(QStringLiteral("M10")))
                return false;
            pane()->tabWidget()->setCurrentIndex(1);
            auto *street
                = pane()->receivePage()->findChild<QComboBox *>(QStringLiteral("streetComboBox"));
            if (!TestSupport::waitUntil([street] { return street->count() > 1; }))
                return false;
            if (pane()->receivePage()->hookTimer()->isActive())
                QMetaObject::invokeMethod(pane()->receivePage()->hookTimer(), "timeout");
            return true;
        };
        kind.edit = [](const QString &value) {
            receiver()->setText(value);
            emit receiver()->textEdited(value);
        };
        kind.onServer = [] {
            return bookOrder(QStringLiteral("M10")).value("customername").toString();
        };
        kind.shown = [] {
            TradeReceiveGoodsWidget *page = pane()->receivePage();
            return page && page->isBuilt() ? receiver()->text() : QString();
        };
    } else {
        kind.order = QStringLiteral("M20");
        const QString sent = QDateTime::currentDateTime().addSecs(-3 * 3600).toString(kFormat);
        f.addOrder(
            kind.order,
            QStringLiteral("20"),
            {},
            {DetailFixture::shippedLine(QStringLiteral("SF100"), sent, QStringLiteral("L1"))});
        kind.path = kind.heldPath = OrderRoutes::received(OrderRoutes::changeDeliveryPath);
        kind.open = [] {
            if (!DetailFixture::get().open(QStringLiteral("M20")))
                return false;
            pane()->tabWidget()->setCurrentIndex(2);
            QCoreApplication::processEvents();
            return firstWaybill() != nullptr;
        };
        kind.edit = [](const QString &value) {
            QLineEdit *edit = firstWaybill();
            edit->selectAll();
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
        };
        kind.onServer = [] {
            const QJsonArray lines
                = bookOrder(QStringLiteral("M20")).value("orderDetail").toArray();
            return lines.at(0).toObject().value("expressno").toString();
        };
        kind.shown = [] {
            auto *page
                = qobject_cast<DeliveryInformationWidget *>(pane()->tabWidget()->currentWidget());
            return page && page->isBuilt() && !page->packageRecords().isEmpty()
                ? page->packageRecords().first().loadedExpressNo
                : QString();
        };
    }
    return kind;
}
} // namespace

// A save pressed again while the first is unanswered goes out only once the first is
// answered, with what the page shows then: the server applies the saves in the merchant's
// order, and what the page shows as saved is what the server kept.
class SaveInFlightTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void secondSaveFollowsTheFirstAnswer_data();
    void secondSaveFollowsTheFirstAnswer();
    void aSaveLeftUnansweredSaysSoAndKeepsTheTypedText_data();
    void aSaveLeftUnansweredSaysSoAndKeepsTheTypedText();
    void aSaveWhoseConnectionDroppedIsNotSentAgain_data()
    {
        aSaveLeftUnansweredSaysSoAndKeepsTheTypedText_data();
    }
    void aSaveWhoseConnectionDroppedIsNotSentAgain();
    void anotherOrderShowsAtOnceWhileASaveWaits();
    void aSaveThatTimesOutAfterTheOrderWasLeftKeepsItsDraft_data();
    void aSaveThatTimesOutAfterTheOrderWasLeftKeepsItsDraft();
    void aSaveWhoseAnswerDripsEndsAtTheWholeLimit_data();
    void aSaveWhoseAnswerDripsEndsAtTheWholeLimit();
};

void SaveInFlightTest::initTestCase()
{
    QCOMPARE(RequestTimeLimit::interval(), 30000);
    DetailFixture::get();
    TransactioApi::getInstance()->queryInfo(express_company, {});
    QVERIFY(TestSupport::waitUntil([] { return expressWidget::storedListHasCompanies(); }));
}

void SaveInFlightTest::init()
{
    DetailFixture::get().reset();
    DetailFixture::get().newPane();
}

void SaveInFlightTest::cleanupTestCase()
{
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    DetailFixture::get().reset();
}

void SaveInFlightTest::secondSaveFollowsTheFirstAnswer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("kept"); // the second as the server keeps it
    QTest::addColumn<QString>("shown"); // and as the reloaded page shows it
    QTest::newRow("remark") << "remark"
                            << "备注A"
                            << "备注A B"
                            << "备注A B"
                            << "备注A B";
    QTest::newRow("freight") << "freight"
                             << "8"
                             << "9"
                             << "9.00"
                             << "9.00 元";
    QTest::newRow("address") << "address"
                             << "王五"
                             << "王五六"
                             << "王五六"
                             << "王五六";
    QTest::newRow("package") << "package"
                             << "SF101"
                             << "SF102"
                             << "SF102"
                             << "SF102";
}

void SaveInFlightTest::secondSaveFollowsTheFirstAnswer()
{
    QFETCH(QString, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(kind);
    QVERIFY(save.open());
    QPointer<QWidget> page = pane()->tabWidget()->currentWidget();
    // The server is slow with the first save and applies it only when it answers: a second
    // save sent meanwhile would be overtaken by it.
    f.market.queueReply(save.heldPath, FakeReply::appliedAfter(kHeldMs));
    save.edit(first);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(save.heldPath));
    // Greyed with its sign while the first waits: a press sends nothing.
    QVERIFY(!saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存中…"));
    save.edit(second);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(save.path), 1, 3 * kHeldMs);
    QCOMPARE(requestsUnder(save.path).size(), 1);
    // What was typed meanwhile is still there, and goes with the next press.
    QTRY_VERIFY(saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存"));
    QTest::mouseClick(saveButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(requestsUnder(save.path).size() == 2, 3 * kHeldMs);
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(save.path), 2, 3 * kHeldMs);
    const QList<FakeRequest> sent = requestsUnder(save.path);
    QVERIFY2(sent.at(0).receivedAt.msecsTo(sent.at(1).receivedAt) >= kHeldMs,
             qPrintable(QString::number(sent.at(0).receivedAt.msecsTo(sent.at(1).receivedAt))));
    QCOMPARE(save.onServer(), kept);
    // The reload after the last answer shows what the server kept.
    QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), 5000);
    QVERIFY(f.waitShown(save.order));
    QTRY_COMPARE_WITH_TIMEOUT(save.shown(), shown, 5000);
    QCOMPARE(save.onServer(), kept);
}

void SaveInFlightTest::aSaveLeftUnansweredSaysSoAndKeepsTheTypedText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // as the page shows what was typed
    QTest::addColumn<QString>("kept"); // as the server keeps it once it applied the save
    QTest::newRow("remark") << "remark"
                            << "备注T"
                            << "备注T"
                            << "备注T";
    QTest::newRow("freight") << "freight"
                             << "7"
                             << "7.00 元"
                             << "7.00";
    QTest::newRow("address") << "address"
                             << "王五"
                             << "王五"
                             << "王五";
    QTest::newRow("package") << "package"
                             << "SF109"
                             << "SF109"
                             << "SF109";
}

void SaveInFlightTest::aSaveLeftUnansweredSaysSoAndKeepsTheTypedText()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(kind);
    QVERIFY(save.open());
    // The server takes the save and says nothing until well after the time limit.
    const int limitMs = 500;
    RequestTimeLimit::setInterval(limitMs);
    f.market.queueReply(save.heldPath, FakeReply::appliedAfter(8 * limitMs));
    save.edit(typed);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(save.heldPath));
    QVERIFY(!saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存中…"));

    QTRY_COMPARE_WITH_TIMEOUT(
        DetailFixture::toastText(), QStringLiteral("保存超时，请稍后重试"), 6 * limitMs);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QVERIFY(saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存"));
    // The package page keeps the typed waybill in its field.
    const auto onScreen = [&] {
        return kind == QLatin1String("package") ? firstWaybill()->text() : save.shown();
    };
    QCOMPARE(onScreen(), shown);
    // The server applies it late; nothing is sent again meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(save.onServer(), kept, 16 * limitMs);
    QCOMPARE(requestsUnder(save.path).size(), 1);
    QCOMPARE(onScreen(), shown);
}

// The server applies the save and closes the connection before its answer: the save is never
// sent again (a copy would be answered and called saved), and tells no success it cannot know.
void SaveInFlightTest::aSaveWhoseConnectionDroppedIsNotSentAgain()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, kept);
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(kind);
    QVERIFY(save.open());
    f.market.queueReply(save.heldPath, FakeReply::appliedThenDropped());
    save.edit(typed);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(
        DetailFixture::toastText(), QStringLiteral("保存超时，请稍后重试"), 10000);
    QVERIFY(saveButton()->isEnabled());
    QCOMPARE(save.onServer(), kept);
    const auto onScreen = [&] {
        return kind == QLatin1String("package") ? firstWaybill()->text() : save.shown();
    };
    QCOMPARE(onScreen(), shown);
    QCOMPARE(requestsUnder(save.path).size(), 1);
}

void SaveInFlightTest::anotherOrderShowsAtOnceWhileASaveWaits()
{
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(QStringLiteral("remark"));
    f.addOrder(QStringLiteral("N10"), QStringLiteral("10"));
    QVERIFY(save.open());
    f.market.queueReply(save.heldPath, FakeReply::appliedAfter(3 * kHeldMs));
    save.edit(QStringLiteral("已发出的备注"));
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(save.heldPath));

    // The edit went out with the save: nothing unsaved to ask about.
    TestSupport::Answers answers;
    pane()->onProductCodeTriggered(QStringLiteral("N10"));
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(pane()->currentOrderCode(), QStringLiteral("N10"));
    QVERIFY(f.waitShown(QStringLiteral("N10")));
    QCOMPARE(f.answered(save.path), 0);
    QVERIFY(saveButton()->isEnabled());
    // The answer still says how the save went, and shows no old order over the new one.
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(save.path), 1, 6 * kHeldMs);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改卖家备注成功"));
    QCOMPARE(save.onServer(), QStringLiteral("已发出的备注"));
    QCOMPARE(pane()->currentOrderCode(), QStringLiteral("N10"));
    QVERIFY(f.waitShown(QStringLiteral("N10")));
    QCOMPARE(pane()->basicPage()->orderCode(), QStringLiteral("N10"));
    QCOMPARE(requestsUnder(save.path).size(), 1);
}

void SaveInFlightTest::aSaveThatTimesOutAfterTheOrderWasLeftKeepsItsDraft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // as the page shows what was typed
    QTest::addColumn<bool>("otherFails"); // the detail of the order opened meanwhile
    const QList<QStringList> kinds = {{"remark", "离开后超时的备注", "离开后超时的备注"},
                                      {"freight", "7", "7.00 元"},
                                      {"address", "王五", "王五"},
                                      {"package", "SF109", "SF109"}};
    for (const QStringList &kind : kinds) {
        QTest::addRow("%s", qPrintable(kind.at(0)))
            << kind.at(0) << kind.at(1) << kind.at(2) << false;
        // The server is gone for a while: the next order's detail gets no answer either.
        QTest::addRow("%s, next order not loaded", qPrintable(kind.at(0)))
            << kind.at(0) << kind.at(1) << kind.at(2) << true;
    }
}

void SaveInFlightTest::aSaveThatTimesOutAfterTheOrderWasLeftKeepsItsDraft()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, otherFails);
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(kind);
    f.addOrder(QStringLiteral("N10"), QStringLiteral("10"));
    QVERIFY(save.open());
    const auto onScreen = [&] {
        return kind == QLatin1String("package") ? firstWaybill()->text() : save.shown();
    };
    // The server takes the save and stays silent past the time limit.
    const int limitMs = 500;
    RequestTimeLimit::setInterval(limitMs);
    f.market.queueReply(save.heldPath, FakeReply::held());
    save.edit(typed);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(save.heldPath));
    if (otherFails) {
        const QString detailPath = OrderRoutes::orderPath + QStringLiteral("N10");
        f.market.queueReply(detailPath, FakeReply::held());
        pane()->onProductCodeTriggered(QStringLiteral("N10"));
        QVERIFY(f.market.waitForRequests(detailPath));
    } else {
        QVERIFY(f.open(QStringLiteral("N10")));
    }

    // The word of the time limit names the order it belongs to, not the one shown.
    QTRY_COMPARE_WITH_TIMEOUT(DetailFixture::toastText(),
                              QStringLiteral("订单%1：保存超时，请稍后重试").arg(save.order),
                              6 * limitMs);
    RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
    QCOMPARE(pane()->currentOrderCode(), QStringLiteral("N10"));

    // Back at the order: what was typed is there again, unsaved, and 保存 sends it.
    QVERIFY(save.open());
    QCOMPARE(onScreen(), shown);
    auto *page = qobject_cast<TRBasicWidget *>(pane()->tabWidget()->currentWidget());
    QVERIFY(page && page->isModified());
    QVERIFY(saveButton()->isVisible() && saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存"));
    // Nothing went again by itself.
    QCOMPARE(requestsUnder(save.path).size(), 1);
    {
        // Leaving it again asks first, as for any edit not saved.
        TestSupport::Answers answers {Question::Answer::No};
        pane()->onProductCodeTriggered(QStringLiteral("N10"));
        QCOMPARE(answers.asked(), 1);
        QCOMPARE(pane()->currentOrderCode(), save.order);
        QCOMPARE(onScreen(), shown);
    }
    f.market.releaseHeld();
}

TORAVI_TEST_CLASS(SaveInFlightTest)
#include "SaveInFlightTest.moc"

void SaveInFlightTest::aSaveWhoseAnswerDripsEndsAtTheWholeLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("declared"); // the length its head declares, 0 for none
    QTest::newRow("remark") << "remark"
                            << "备注T"
                            << "备注T" << qint64(0);
    QTest::newRow("freight") << "freight"
                             << "7"
                             << "7.00 元" << qint64(0);
    QTest::newRow("address") << "address"
                             << "王五"
                             << "王五" << qint64(0);
    QTest::newRow("package") << "package"
                             << "SF109"
                             << "SF109" << qint64(0);
    // A length that never comes earns no time.
    QTest::newRow("remark, the head declares 60 MB") << "remark"
                                                     << "备注L"
                                                     << "备注L" << kLyingLength;
}

// The server answers 50 bytes a second without end, above the low-speed rule: the whole-answer
// limit ends the save with the time-out's word, 保存 works again, what was typed stays, and
// nothing was sent twice.
void SaveInFlightTest::aSaveWhoseAnswerDripsEndsAtTheWholeLimit()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qint64, declared);
    DetailFixture &f = DetailFixture::get();
    const SaveKind save = kindOf(kind);
    QVERIFY(save.open());
    const auto onScreen = [&] {
        return kind == QLatin1String("package") ? firstWaybill()->text() : save.shown();
    };
    QCOMPARE(RequestTimeLimit::interval(), RequestTimeLimit::DefaultInterval);
    const int whole = 1500;
    RequestTimeLimit::setWholeLimit(whole);
    const auto restore
        = qScopeGuard([] { RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit); });
    f.market.queueReply(save.heldPath, declared > 0 ? dripUnderLength(declared) : dripReply());
    save.edit(typed);
    QTest::mouseClick(saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(save.heldPath));
    // The reads that follow keep the usual limit.
    RequestTimeLimit::setWholeLimit(RequestTimeLimit::DefaultWholeLimit);
    QVERIFY(!saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存中…"));

    QTRY_COMPARE_WITH_TIMEOUT(
        DetailFixture::toastText(), QStringLiteral("保存超时，请稍后重试"), whole + 8000);
    QVERIFY(saveButton()->isEnabled());
    QCOMPARE(saveButton()->text(), QStringLiteral("保存"));
    QCOMPARE(onScreen(), shown);
    QCOMPARE(requestsUnder(save.path).size(), 1);
}
