#include "DetailFixture.h"

#include "commodity/data/goodsApi.h"
#include "net/RequestTimeLimit.h"
#include "tests/support/LogFileWatch.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeReceiveGoodsWidget.h"
#include "trade/detail/TradeTabWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
TradeReceiveGoodsWidget *page()
{
    return DetailFixture::get().pane()->receivePage();
}

QLineEdit *edit(const char *name)
{
    return page()->findChild<QLineEdit *>(QLatin1String(name));
}

QComboBox *box(const char *name)
{
    return page()->findChild<QComboBox *>(QLatin1String(name));
}

// Opens the order on the receiving tab and waits until its towns are in and the change hooks
// are on (their 100 ms timer is fired at once).
bool openReceiving(const QString &code)
{
    DetailFixture &f = DetailFixture::get();
    if (!f.open(code))
        return false;
    f.pane()->tabWidget()->setCurrentIndex(1);
    if (!TestSupport::waitUntil([] { return box("streetComboBox")->count() > 1; }))
        return false;
    if (page()->hookTimer()->isActive())
        QMetaObject::invokeMethod(page()->hookTimer(), "timeout");
    return true;
}

QString townsOf(const QString &district)
{
    return OrderRoutes::received(OrderRoutes::townsPath) + QStringLiteral("5_") + district;
}

// Waits until a reply that the order API hands to every listener, of the operation op, went by.
bool waitForReply(int op)
{
    QObject context;
    bool seen = false;
    TransactioApi *api = TransactioApi::getInstance();
    QObject::connect(api,
                     QOverload<int, int, QJsonObject, int>::of(&TransactioApi::dataReady),
                     &context,
                     [&](int type, int, const QJsonObject &, int) { seen = seen || type == op; });
    QObject::connect(api,
                     QOverload<int, int, QJsonArray, int>::of(&TransactioApi::dataReady),
                     &context,
                     [&](int type, int, const QJsonArray &, int) { seen = seen || type == op; });
    return TestSupport::waitUntil([&seen] { return seen; }, 10000);
}

FakeReply delayed(FakeReply reply, int ms)
{
    reply.delayMs = ms;
    return reply;
}

void rename(const QString &name)
{
    edit("receiveManLineEdit")->setText(name);
    emit edit("receiveManLineEdit")->textEdited(name);
}
} // namespace

// The receiving tab: the region cascade from the server's areas, what counts as a change, the
// checks before a save, and a saved address shown again after the reload.
class ReceivePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();

    void regionCascadeMatchesTheStoredNames();
    void savedAddressSurvivesAReload();
    void aPastedAddressIsSavedOnOneLine();
    void modifiedIsAnyChangedFieldOrLevel();
    void promptOfTheTownBoxCountsAsNoTown();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void failedSaveSaysSoAndKeepsTheInput_data();
    void failedSaveSaysSoAndKeepsTheInput();
    void unpaidOrderIsReadOnly();
    void lateTownsOfThePreviousOrderNeverFillTheNextOne();
    void saveOfThePreviousOrderIsAnsweredBeforeTheNextLoads();
    void repliesThePageDidNotAskForChangeNothing();
    void addressSaveKeepsTheBuyerOutOfTheLog_data();
    void addressSaveKeepsTheBuyerOutOfTheLog();
};

void ReceivePageTest::init()
{
    DetailFixture &f = DetailFixture::get();
    f.reset();
    f.addOrder(QStringLiteral("R10"),
               QStringLiteral("10"),
               {{QStringLiteral("mdmregionname"), QStringLiteral("江苏")},
                {QStringLiteral("townname"), QStringLiteral("第2街道")}});
    f.addOrder(
        QStringLiteral("T10"), QStringLiteral("10"), {{QStringLiteral("townname"), QString()}});
    f.addOrder(QStringLiteral("S20"), QStringLiteral("20"));
    f.addOrder(QStringLiteral("Z10"),
               QStringLiteral("10"),
               {{QStringLiteral("mdmregionname"), QStringLiteral("浙江省")},
                {QStringLiteral("mdmcityname"), QStringLiteral("杭州市")},
                {QStringLiteral("mdmdistrictname"), QStringLiteral("西湖区")}});
    f.newPane();
}

void ReceivePageTest::cleanupTestCase()
{
    DetailFixture::get().reset();
}

void ReceivePageTest::regionCascadeMatchesTheStoredNames()
{
    QVERIFY(openReceiving(QStringLiteral("R10")));
    // "江苏" is the tree's "江苏省" by its short name; the town is kept as stored.
    QCOMPARE(box("provinceComboBox")->currentText(), QStringLiteral("江苏省"));
    QCOMPARE(box("cityComboBox")->currentText(), QStringLiteral("南京市"));
    QCOMPARE(box("districtComboBox")->currentText(), QStringLiteral("玄武区"));
    QCOMPARE(box("streetComboBox")->currentText(), QStringLiteral("第2街道"));
    const FakeRequest towns = DetailFixture::get().market.lastRequest(
        OrderRoutes::received(OrderRoutes::townsPath) + QStringLiteral("5_100101"));
    QVERIFY(towns.isValid());
    QVERIFY(!page()->isModified());
    // Choosing another province runs the cascade down to its towns.
    box("provinceComboBox")->setCurrentIndex(1);
    QCOMPARE(box("cityComboBox")->currentText(), QStringLiteral("杭州市"));
    QTRY_COMPARE(box("streetComboBox")->itemText(1), QStringLiteral("第1街道"));
    QVERIFY(page()->isModified());
}

void ReceivePageTest::savedAddressSurvivesAReload()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    edit("receiveManLineEdit")->setText(QStringLiteral("王五"));
    emit edit("receiveManLineEdit")->textEdited(QStringLiteral("王五"));
    box("streetComboBox")->setCurrentIndex(3);
    QSignalSpy changed(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改收货地址成功"));
    QCOMPARE(changed.count(), 1);
    const QJsonObject kept = f.market.orders().book().order(QStringLiteral("R10"));
    QCOMPARE(kept.value(QStringLiteral("customername")).toString(), QStringLiteral("王五"));
    QCOMPARE(kept.value(QStringLiteral("townname")).toString(), QStringLiteral("第3街道"));
    QCOMPARE(kept.value(QStringLiteral("mdmtowncode")).toString(), QStringLiteral("1001013"));
    // The zip code is never shown, yet goes back as it came.
    QCOMPARE(kept.value(QStringLiteral("zipcode")).toString(), QStringLiteral("210000"));
    // A second later the pane reloads the order and the new page shows the saved receiver.
    QPointer<TradeReceiveGoodsWidget> before = page();
    QTRY_VERIFY_WITH_TIMEOUT(before.isNull(), 5000);
    QVERIFY(f.waitShown(QStringLiteral("R10")));
    f.pane()->tabWidget()->setCurrentIndex(1);
    QCOMPARE(edit("receiveManLineEdit")->text(), QStringLiteral("王五"));
    QTRY_COMPARE(box("streetComboBox")->currentText(), QStringLiteral("第3街道"));
}

// An address copied from a chat with its line breaks, pasted into the field: it shows, is sent
// and is kept on one line.
void ReceivePageTest::aPastedAddressIsSavedOnOneLine()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    QLineEdit *detail = edit("detailLineEdit");
    detail->clear();
    const QString copied = QStringLiteral("人民路159号\n3栋2单元\n501室\n");
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(copied);
    QVERIFY(QTest::qWaitFor([clipboard, copied] { return clipboard->text() == copied; }));
    QTest::keyClick(detail, Qt::Key_V, Qt::ControlModifier);
    const QString oneLine = QStringLiteral("人民路159号 3栋2单元 501室");
    QCOMPARE(detail->text(), oneLine);
    QVERIFY(page()->isModified());
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改收货地址成功"));
    const QJsonObject kept = f.market.orders().book().order(QStringLiteral("R10"));
    QCOMPARE(kept.value(QStringLiteral("detailaddress")).toString(), oneLine);
}

void ReceivePageTest::modifiedIsAnyChangedFieldOrLevel()
{
    QVERIFY(openReceiving(QStringLiteral("R10")));
    QTest::keyClicks(edit("detailLineEdit"), QStringLiteral("A12"));
    QVERIFY(page()->isModified());
    // A region change and its return leave the edited address changed.
    box("streetComboBox")->setCurrentIndex(1);
    box("streetComboBox")->setCurrentIndex(2);
    QVERIFY(page()->isModified());
    // Only with every field back as it came is the page unchanged again.
    edit("detailLineEdit")->setText(QStringLiteral("人民路1号"));
    emit edit("detailLineEdit")->textEdited(QStringLiteral("人民路1号"));
    QVERIFY(!page()->isModified());
    page()->restoreData();
    QVERIFY(!page()->isModified());
}

void ReceivePageTest::promptOfTheTownBoxCountsAsNoTown()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("T10")));
    QComboBox *street = box("streetComboBox");
    // The order has no town: the empty first entry is chosen.
    QCOMPARE(street->currentIndex(), 0);
    QTest::mousePress(street, Qt::LeftButton);
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    QCOMPARE(street->itemText(0), QStringLiteral("请选择"));
    street->setCurrentIndex(1);
    QVERIFY(page()->isModified());
    street->setCurrentIndex(0);
    QVERIFY(!page()->isModified());
    // Saved with the prompt chosen, the town goes out empty with the code "0".
    edit("mobilephoneLineEdit")->setText(QStringLiteral("13911112222"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改收货地址成功"));
    const QJsonObject kept = f.market.orders().book().order(QStringLiteral("T10"));
    QCOMPARE(kept.value(QStringLiteral("townname")).toString(), QString());
    QCOMPARE(kept.value(QStringLiteral("mdmtowncode")).toString(), QStringLiteral("0"));
}

void ReceivePageTest::checksBeforeSaving_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no receiver") << "receiveManLineEdit"
                                 << ""
                                 << "收件人不能为空";
    QTest::newRow("no mobile") << "mobilephoneLineEdit"
                               << ""
                               << "手机号不能为空";
    QTest::newRow("mobile of 2") << "mobilephoneLineEdit"
                                 << "12"
                                 << "手机号需为1开头的11位数字";
    QTest::newRow("mobile of 10") << "mobilephoneLineEdit"
                                  << "1390000000"
                                  << "手机号需为1开头的11位数字";
    QTest::newRow("mobile of 11 not from 1") << "mobilephoneLineEdit"
                                             << "23900000000"
                                             << "手机号需为1开头的11位数字";
    QTest::newRow("mobile of 11 from 1") << "mobilephoneLineEdit"
                                         << "18600000000"
                                         << "修改收货地址成功";
    QTest::newRow("phone of 6") << "telephoneLineEdit"
                                << "123456"
                                << "电话需为7-12位数字";
    QTest::newRow("phone of 7") << "telephoneLineEdit"
                                << "1234567"
                                << "修改收货地址成功";
    QTest::newRow("no address") << "detailLineEdit"
                                << ""
                                << "详细地址不能为空";
    QTest::newRow("underscore") << "detailLineEdit"
                                << "A_1"
                                << "收货信息不能包含字符“_”";
}

void ReceivePageTest::checksBeforeSaving()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, toast);
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    edit(field.toLatin1().constData())->setText(value);
    const QString savePath = OrderRoutes::saveAddressPath;
    const auto saves = [&f, savePath] {
        int count = 0;
        for (const FakeRequest &request : f.market.requests())
            count += request.path.startsWith(savePath);
        return count;
    };
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    // An empty toast alone says little: the field's text and what reached the server tell why.
    QTRY_VERIFY2(DetailFixture::toastText() == toast,
                 qPrintable(QStringLiteral("toast \"%1\" (wanted \"%2\"), %3 holds \"%4\", "
                                           "%5 save request(s) sent")
                                .arg(DetailFixture::toastText(), toast, field)
                                .arg(edit(field.toLatin1().constData())->text())
                                .arg(saves())));
    const bool sent = toast == QStringLiteral("修改收货地址成功");
    // A request asked for afterwards is the marker that a refused save sent nothing.
    TransactioApi::getInstance()->queryInfo(express_company, {});
    QVERIFY(f.market.waitForRequests(OrderRoutes::expressPath));
    QCOMPARE(saves(), sent ? 1 : 0);
}

void ReceivePageTest::failedSaveSaysSoAndKeepsTheInput_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("toast");
    QTest::newRow("http 500") << FakeReply::httpStatus(500, "<html>error</html>")
                              << "保存失败,网络异常或服务器错误，请稍后重试";
    QTest::newRow("html 200") << FakeReply::raw("<html><body>维护中</body></html>", "text/html")
                              << "保存失败,服务器返回的数据无法识别，请稍后重试";
    QTest::newRow("empty 200") << FakeReply::raw(QByteArray(), FakeReply::jsonType)
                               << "保存失败,服务器没有返回数据，请稍后重试";
    QTest::newRow("refused") << FakeReply::contractError(QStringLiteral("x"), QStringLiteral("忙"))
                             << "修改收货地址失败,忙";
}

void ReceivePageTest::failedSaveSaysSoAndKeepsTheInput()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, toast);
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QSignalSpy reloads(page(), &TRBasicWidget::signalRefreshCurPage);
    f.market.queueReply(OrderRoutes::saveAddressPath
                            + QStringLiteral("江苏省_南京市_玄武区_人民路1号_100_1001_100101_"
                                             "210000__13900000000_王五_R10_第2街道_1001012"),
                        reply);
    rename(QStringLiteral("王五"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DetailFixture::toastText(), toast, 10000);
    QCOMPARE(edit("receiveManLineEdit")->text(), QStringLiteral("王五"));
    QVERIFY(page()->isModified());
    QCOMPARE(announced.count(), 0);
    QVERIFY(reloads.isEmpty());
}

void ReceivePageTest::unpaidOrderIsReadOnly()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(f.open(QStringLiteral("S20")));
    f.market.clearRequests();
    f.pane()->tabWidget()->setCurrentIndex(1);
    QVERIFY(!edit("receiveManLineEdit")->isEnabled());
    QVERIFY(!box("provinceComboBox")->isEnabled());
    QCOMPARE(box("provinceComboBox")->count(), 1);
    QCOMPARE(box("provinceComboBox")->currentText(), QStringLiteral("江苏省"));
    QTest::qWait(200);
    QCOMPARE(f.market.requestCount(OrderRoutes::areasPath), 0);
    // Nothing changed: a save sends nothing.
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(DetailFixture::toastText(), QString());
}

void ReceivePageTest::lateTownsOfThePreviousOrderNeverFillTheNextOne()
{
    DetailFixture &f = DetailFixture::get();
    // The first order's towns come late, while the next order still waits for its own.
    const QJsonArray stale {
        QJsonObject {{QStringLiteral("TRANSPORT_NAME"), QStringLiteral("旧街道")},
                     {QStringLiteral("TRANSPORT_CODE"), QStringLiteral("1001019")}}};
    f.market.queueReply(
        townsOf(QStringLiteral("100101")),
        delayed(FakeReply::json({{QStringLiteral("transAreaDetail"), stale}}), 1500));
    f.market.queueReply(townsOf(QStringLiteral("200101")), delayed(FakeReply::asUsual(), 3500));
    QVERIFY(f.open(QStringLiteral("R10")));
    f.pane()->tabWidget()->setCurrentIndex(1);
    QVERIFY(f.market.waitForRequests(townsOf(QStringLiteral("100101"))));
    QVERIFY(f.open(QStringLiteral("Z10")));
    QVERIFY(f.market.waitForRequests(townsOf(QStringLiteral("200101"))));
    QTRY_COMPARE_WITH_TIMEOUT(f.answered(townsOf(QStringLiteral("100101"))), 1, 10000);
    QCOMPARE(box("streetComboBox")->findText(QStringLiteral("旧街道")), -1);
    // Its own towns still fill the box when they come.
    QTRY_COMPARE_WITH_TIMEOUT(box("streetComboBox")->count(), 4, 10000);
    QCOMPARE(box("streetComboBox")->currentText(), QStringLiteral("第1街道"));
}

void ReceivePageTest::saveOfThePreviousOrderIsAnsweredBeforeTheNextLoads()
{
    DetailFixture &f = DetailFixture::get();
    // The paths of the two saves below: the fourteen values as the page sends them.
    const QString saveR10 = OrderRoutes::saveAddressPath
        + QStringLiteral("江苏省_南京市_玄武区_人民路1号_100_1001_100101_210000__13900000000_"
                         "王五_R10_第2街道_1001012");
    const QString saveZ10 = OrderRoutes::saveAddressPath
        + QStringLiteral("浙江省_杭州市_西湖区_人民路1号_200_2001_200101_210000__13900000000_"
                         "李四_Z10_第1街道_2001011");
    f.market.queueReply(saveR10, delayed(FakeReply::asUsual(), 2000));
    f.market.queueReply(saveZ10, delayed(FakeReply::asUsual(), 300));
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);

    QVERIFY(openReceiving(QStringLiteral("R10")));
    rename(QStringLiteral("王五"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(saveR10));
    // The save is still out with the edits: leaving the order asks nothing, the next order
    // shows at once, and the answer still comes to the page that asked, which names its own
    // order.
    TestSupport::Answers answers;
    QVERIFY(openReceiving(QStringLiteral("Z10")));
    QCOMPARE(answers.asked(), 0);
    const QDateTime saved = f.market.lastRequest(saveR10).receivedAt;
    const QDateTime loaded
        = f.market.lastRequest(OrderRoutes::orderPath + QStringLiteral("Z10")).receivedAt;
    QVERIFY2(saved.msecsTo(loaded) < 2000, qPrintable(QString::number(saved.msecsTo(loaded))));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 1, 5000);
    QCOMPARE(announced.first().first().toStringList(), QStringList {QStringLiteral("R10")});
    QVERIFY(!page()->isModified());

    // The next order's own save names the next order.
    QSignalSpy reloads(page(), &TRBasicWidget::signalRefreshCurPage);
    rename(QStringLiteral("李四"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(saveZ10));
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 2, 10000);
    QCOMPARE(announced.at(1).first().toStringList(), QStringList {QStringLiteral("Z10")});
    QVERIFY(reloads.wait(3000));
    QCOMPARE(reloads.count(), 1);
}

void ReceivePageTest::repliesThePageDidNotAskForChangeNothing()
{
    DetailFixture &f = DetailFixture::get();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    QComboBox *street = box("streetComboBox");
    street->setCurrentIndex(3);
    TransactioApi *api = TransactioApi::getInstance();
    QSignalSpy announced(api, &TransactioApi::diliverData);
    const QString towns = townsOf(QStringLiteral("100101"));
    QCOMPARE(f.market.requestCount(towns), 1);

    // Another asker's area tree runs no cascade here, and towns of the page's own district
    // that someone else asked for fill nothing.
    const QJsonArray other {
        QJsonObject {{QStringLiteral("TRANSPORT_NAME"), QStringLiteral("别的街道")},
                     {QStringLiteral("TRANSPORT_CODE"), QStringLiteral("1001018")}}};
    f.market.queueReply(towns, FakeReply::json({{QStringLiteral("transAreaDetail"), other}}));
    api->queryInfo(trans_areas, {});
    QVERIFY(waitForReply(trans_areas));
    api->queryInfo(trans_area,
                   {{QStringLiteral("transAreaLevel"), QStringLiteral("5")},
                    {QStringLiteral("parentAreaCode"), QStringLiteral("100101")}});
    QVERIFY(waitForReply(trans_area));
    QCOMPARE(f.market.requestCount(towns), 2);
    QCOMPARE(street->findText(QStringLiteral("别的街道")), -1);
    QCOMPARE(street->currentText(), QStringLiteral("第3街道"));

    // A save of this very order that the page did not send.
    QMap<QString, QString> params;
    for (const char *key : {"provinceName",
                            "cityName",
                            "districtName",
                            "detailAddress",
                            "provinceCode",
                            "cityCode",
                            "districtCode",
                            "zipCode",
                            "phoneNum",
                            "mobNum",
                            "customerName",
                            "townName",
                            "townCode"})
        params.insert(QLatin1String(key), QStringLiteral("1"));
    params.insert(QStringLiteral("orderCode"), QStringLiteral("R10"));
    QVERIFY(api->queryInfo(save_modify_info, params) >= 0);
    QVERIFY(waitForReply(save_modify_info));
    QCOMPARE(DetailFixture::toastText(), QString());
    QCOMPARE(announced.count(), 0);
    QVERIFY(page()->isModified());
}

TORAVI_TEST_CLASS(ReceivePageTest)
#include "ReceivePageTest.moc"

void ReceivePageTest::addressSaveKeepsTheBuyerOutOfTheLog_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("limitMs"); // the request time limit, 0 for the usual one
    QTest::newRow("saved") << FakeReply::asUsual() << "修改收货地址成功" << 0;
    QTest::newRow("http 500") << FakeReply::httpStatus(500, "<html>error</html>")
                              << "保存失败,网络异常或服务器错误，请稍后重试" << 0;
    QTest::newRow("time limit") << FakeReply::held() << "保存超时，请稍后重试" << 500;
}

// The address, the receiver and the mobile number travel in the save's path; the log keeps
// the operation only, whether the save went through or failed. Every part of the program that
// hears a failure logs it, the goods API too.
void ReceivePageTest::addressSaveKeepsTheBuyerOutOfTheLog()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, toast);
    QFETCH(int, limitMs);
    DetailFixture &f = DetailFixture::get();
    goodsApi *goods = goodsApi::getInstance();
    QVERIFY(openReceiving(QStringLiteral("R10")));
    f.market.queueReply(OrderRoutes::saveAddressPath
                            + QStringLiteral("江苏省_南京市_玄武区_中山 东路 8号_100_1001_100101_"
                                             "210000__13900001111_王磊_R10_第2街道_1001012"),
                        reply);
    if (limitMs > 0)
        RequestTimeLimit::setInterval(limitMs);
    const auto restore = qScopeGuard([&f] {
        RequestTimeLimit::setInterval(RequestTimeLimit::DefaultInterval);
        f.market.releaseHeld();
    });
    const LogFileWatch log;
    rename(QStringLiteral("王磊"));
    edit("mobilephoneLineEdit")->setText(QStringLiteral("13900001111"));
    edit("detailLineEdit")->setText(QStringLiteral("中山 东路 8号"));
    emit edit("detailLineEdit")->textEdited(QStringLiteral("中山 东路 8号"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DetailFixture::toastText(), toast, 10000);
    // The goods API hears the failure on its own thread: what it logs is in before this returns.
    QMetaObject::invokeMethod(
        goods, [] {}, Qt::BlockingQueuedConnection);
    const QString written = log.written();
    // A failure logs the request's address, where the values travel.
    if (toast != QStringLiteral("修改收货地址成功"))
        QVERIFY2(written.contains(QLatin1String("saveModifyInfo")), qPrintable(written));
    for (const char *value : {"王磊", "13900001111", "中山", "东路", "8号", "江苏省", "玄武区"})
        QVERIFY2(!written.contains(QString::fromUtf8(value)), qPrintable(written));
}
