/*
 * Tests the delivery tab from both ends: the widgets a merchant uses and the requests the fake
 * market server receives. A test adds an order, opens its page with openDeliveryPage(), and then
 * either ships open lines through the send form or corrects recent packages with the pane's save
 * button. Bad input must be refused before a request leaves; otherwise the page stays busy until
 * its answer arrives, announces the order through diliverData, and the pane reloads it as a new
 * page. Replies are scripted per path and used in order, so they must be queued before the click
 * that triggers them.
 */
#include "DetailFixture.h"

#include "DeliveryRoutes.h"

#include "tests/support/TestSupport.h"
#include "trade/data/TransactioApi.h"
#include "trade/detail/DeliveryInformationWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeTabWidget.h"
#include "trade/kit/ExpressEditWidget.h"
#include "trade/kit/expressWidget.h"
#include "widgets/tables/CheckHeaderView.h"
#include "widgets/tables/QCustomTableWidget.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

using Params = QMap<QString, QString>;

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Times are taken relative to now, because whether a package can be corrected depends on its age.
// hoursAgo(3) goes back 10800 seconds from the moment of the call.
QString hoursAgo(int hours)
{
    return QDateTime::currentDateTime().addSecs(-3600 * hours).toString(kFormat);
}

// Waiting, counting and scripting replies must all name the path in the form received() gives, or
// they would miss the requests.
QString deliveryPath()
{
    return OrderRoutes::received(OrderRoutes::deliveryPath);
}

QString changePath()
{
    return OrderRoutes::received(OrderRoutes::changeDeliveryPath);
}

// Lines with the same waybill, time and package value are shown as one package. Two lines of "L2"
// with SF200 thus become one package with two line numbers.
QJsonObject shipped(const QString &expressNo, const QString &time, const QString &package)
{
    return DetailFixture::shippedLine(expressNo, time, package);
}

// The form's send button of the visible delivery form.
QPushButton *visibleSendButton(DeliveryInformationWidget *page)
{
    for (QPushButton *button : page->findChildren<QPushButton *>(QStringLiteral("senBtn"))) {
        // More than one button may carry this name. isVisible() is also false for a button whose
        // parent form is hidden, so the one on the chosen form is found. With no form on show the
        // result is null.
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

// Reads the buttons by number from 1 and stops at the first number missing, so the texts come in
// package order, whatever order the widgets were created in. An order without packages gives an
// empty list.
QStringList packageButtons(DeliveryInformationWidget *page)
{
    QStringList texts;
    for (int i = 1;; ++i) {
        auto *button = page->findChild<QPushButton *>(QStringLiteral("packageBtn%1").arg(i));
        if (!button)
            return texts;
        texts << button->text();
    }
}

// The waybill edits of the package pages, in package order.
QList<QLineEdit *> packageWaybills(DeliveryInformationWidget *page)
{
    QList<QLineEdit *> edits;
    for (int i = 1;; ++i) {
        auto *holder = page->findChild<QWidget *>(QStringLiteral("packagePage%1").arg(i));
        if (!holder)
            return edits;
        // A package page without a waybill form is skipped, so positions in the list equal package
        // number minus 1 only while the packages before it all have one. With four packages of
        // which the last was delivered by hand, the list has three entries.
        if (auto *edit = holder->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")))
            edits << edit;
    }
}

// Picks a company as a user does, by opening the panel and clicking the button with that exact
// text. The panel is filled from the stored company list, which initTestCase() loads. A failed
// check in here marks the test as failed but returns only from this helper.
void chooseCompany(ExpressEditWidget *edit, const QString &name)
{
    QTest::mouseClick(edit->popButton(), Qt::LeftButton);
    QVERIFY(edit->panel() && edit->panel()->isVisible());
    for (QPushButton *button : edit->panel()->findChildren<QPushButton *>()) {
        if (button->text() == name) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no company ") + name));
}
} // namespace

// The order detail's delivery tab: what it shows of an order, shipping its lines and
// correcting its recent packages.
class DeliveryPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sectionsFollowTheOrder_data();
    void sectionsFollowTheOrder();
    void packagesAreNumberedByTimeAndRecentOnesEditable();
    void lineChecksFollowTheHeader();
    void sendRefusesMissingInput_data();
    void sendRefusesMissingInput();
    void sendCarriesTheChosenKind_data();
    void sendCarriesTheChosenKind();
    void shippingAnOrderRefreshesItWhileTheButtonWaits();
    void failedShippingKeepsTheInput();
    void ownAnswerWhileTheBatchDialogIsOpenStaysThePages();
    void correctingAWaybillSendsEveryPackage();
    void mixedResultsListThePackages();
    void emptyWaybillStopsTheSaveBeforeAnyRequest();
    void secondSaveWaitsForTheFirst();
    void restoreBringsBackTheLoadedCompanyAndCode();
    void unmodifiedSaveSendsNothing();

private:
    DeliveryInformationWidget *openDeliveryPage(const QString &code);
    // Order D1: two lines to deliver; order D2: two packages sent 2 and 3 hours ago.
    void addDeliverableOrder();
    void addCorrectableOrder();
    DeliveryInformationWidget *m_page = nullptr;
};

// Loads the express companies once for the class. The answer comes asynchronously, so the wait is
// needed: without the list chooseCompany() would find no button to click.
void DeliveryPageTest::initTestCase()
{
    DetailFixture::get();
    TransactioApi::getInstance()->queryInfo(express_company, {});
    QVERIFY(TestSupport::waitUntil([] { return expressWidget::storedListHasCompanies(); }));
}

// Starts each test and data row with no orders and a new pane. The tests add their own orders
// afterwards, and must do so before opening them.
void DeliveryPageTest::init()
{
    DetailFixture::get().reset();
    DetailFixture::get().newPane();
    m_page = nullptr;
}

// Runs after a failed test too, so a batch dialog reported as open by a test that stopped halfway
// does not stay open for the next one.
void DeliveryPageTest::cleanup()
{
    bool closed = false;
    TransactioApi::getInstance()->deliverWindow(closed, false);
}

// Opens the order, switches to the delivery tab and returns its page. The result is null if the
// order does not open, the tab holds another kind of page or the page is not built yet, so callers
// check it before use.
DeliveryInformationWidget *DeliveryPageTest::openDeliveryPage(const QString &code)
{
    DetailFixture &f = DetailFixture::get();
    if (!f.open(code))
        return nullptr;
    f.pane()->tabWidget()->setCurrentIndex(2);
    // Sections laid into a shown page appear with the next pass of the event loop.
    QCoreApplication::processEvents();
    // The page is taken after the switch and the event pass, so its sections are laid out and
    // visible. visibleSendButton() depends on that.
    auto *page = qobject_cast<DeliveryInformationWidget *>(f.pane()->tabWidget()->currentWidget());
    return page && page->isBuilt() ? page : nullptr;
}

// Status 10 with two lines, both open for delivery. The second has the quantity "2.9", used to
// check that pieces are cut to whole numbers, not rounded.
void DeliveryPageTest::addDeliverableOrder()
{
    DetailFixture::get().addOrder(QStringLiteral("D1"),
                                  QStringLiteral("10"),
                                  {},
                                  {QJsonObject(), QJsonObject {{"saleNum", "2.9"}}});
}

void DeliveryPageTest::addCorrectableOrder()
{
    DetailFixture::get().addOrder(QStringLiteral("D2"),
                                  QStringLiteral("20"),
                                  {},
                                  {shipped("SF100", hoursAgo(3), "L1"),
                                   shipped("SF200", hoursAgo(2), "L2"),
                                   shipped("SF200", hoursAgo(2), "L2")});
}

// Each row gives an order's status and lines and the sections its page must then show. A page with
// nothing on it explains itself with a text and hides the save button.
void DeliveryPageTest::sectionsFollowTheOrder_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<QJsonObject>>("lines");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("packages");
    // 保存 stands only where the page holds something.
    QTest::addColumn<bool>("save");
    // A line with this flag cannot be delivered, so an order consisting of it alone has nothing to
    // offer although its status is still open.
    const QJsonObject returned {{"returnFlag", "1"}};
    QTest::newRow("paid, nothing deliverable") << "10" << QList<QJsonObject> {returned}
                                               << "暂无可发货商品" << false << false << 0 << false;
    QTest::newRow("partly shipped, nothing deliverable")
        << "21" << QList<QJsonObject> {returned} << "暂无可发货商品" << false << false << 0
        << false;
    QTest::newRow("closed") << "40" << QList<QJsonObject> {QJsonObject()} << "暂无发货信息" << false
                            << false << 0 << false;
    // The open line brings the title and the shipped line brings package 1. The separator appears
    // here because both sections are present.
    QTest::newRow("lines and a package")
        << "21"
        << QList<QJsonObject> {QJsonObject {{"orderLineStatus", "10"}},
                               shipped("SF1", hoursAgo(30), "L1")}
        << "" << true << true << 1 << true;
    // No open lines, so neither title nor separator. The save button still stands, although
    // packages of 30 and 40 hours are too old to be corrected: it follows what the page shows, not
    // what can be edited.
    QTest::newRow("packages only") << "20"
                                   << QList<QJsonObject> {shipped("SF1", hoursAgo(30), "L1"),
                                                          shipped("SF2", hoursAgo(40), "L2")}
                                   << "" << false << false << 2 << true;
}

// Checks the page's sections and then the save button, which belongs to the pane and is shared by
// its tabs. The page must hide it when shown and give it back when left, each time the tab
// changes.
void DeliveryPageTest::sectionsFollowTheOrder()
{
    QFETCH(QString, status);
    QFETCH(QList<QJsonObject>, lines);
    QFETCH(QString, emptyText);
    QFETCH(bool, title);
    QFETCH(bool, separator);
    QFETCH(int, packages);
    QFETCH(bool, save);
    DetailFixture::get().addOrder(QStringLiteral("S1"), status, {}, lines);
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("S1"));
    QVERIFY(page);
    auto *empty = page->findChild<QLabel *>(QStringLiteral("emptyLabel"));
    QCOMPARE(empty ? empty->text() : QString(), emptyText);
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("deliverTitle")) != nullptr, title);
    QCOMPARE(page->findChild<QFrame *>(QStringLiteral("packageSeparator")) != nullptr, separator);
    QCOMPARE(packageButtons(page).size(), packages);
    QPushButton *saveButton = DetailFixture::get().saveButton();
    // isHidden() tells whether the button itself was hidden, and does not depend on whether its
    // parent windows are on screen.
    QCOMPARE(!saveButton->isHidden(), save);
    // Back on a page that saves, it is there again.
    DetailFixture::get().pane()->tabWidget()->setCurrentIndex(1);
    QVERIFY(!saveButton->isHidden());
    DetailFixture::get().pane()->tabWidget()->setCurrentIndex(2);
    QCOMPARE(!saveButton->isHidden(), save);
}

// The lines are added in the order 23 h, 25 h, no time, 1 h and must come out as packages 3, 2, 1
// and 4. Of the packages with a waybill only the one of 23 hours can be edited: 25 hours is too
// old, and without a time there is no age to go by.
void DeliveryPageTest::packagesAreNumberedByTimeAndRecentOnesEditable()
{
    QJsonObject byHand = shipped("H1", hoursAgo(1), "L4");
    // On an order's line "2" stands for delivery without logistics. The send request's
    // logisticsType counts the other way round, with "2" for own logistics, so the two values must
    // not be copied across.
    byHand.insert("sendType", "2");
    byHand.insert("selfDeliveryName", "李四");
    byHand.insert("selfDeliveryMobile", "13800000000");
    DetailFixture::get().addOrder(QStringLiteral("P1"),
                                  QStringLiteral("20"),
                                  {},
                                  {shipped("SF23", hoursAgo(23), "L1"),
                                   shipped("SF25", hoursAgo(25), "L2"),
                                   shipped("SFXX", QString(), "L3"),
                                   byHand});
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("P1"));
    QVERIFY(page);
    QCOMPARE(packageButtons(page), QStringList({"包裹1", "包裹2", "包裹3", "包裹4"}));
    // Sorted by delivery time: no time first, then 25 h, 23 h and 1 h ago.
    const QList<QLineEdit *> waybills = packageWaybills(page);
    QCOMPARE(waybills.size(), 3); // the package sent without logistics has no waybill form
    QCOMPARE(waybills.at(0)->text(), QStringLiteral("SFXX"));
    QCOMPARE(waybills.at(1)->text(), QStringLiteral("SF25"));
    QCOMPARE(waybills.at(2)->text(), QStringLiteral("SF23"));
    QVERIFY(waybills.at(0)->isReadOnly());
    QVERIFY(waybills.at(1)->isReadOnly());
    QVERIFY(!waybills.at(2)->isReadOnly());
    auto *fourth = page->findChild<QWidget *>(QStringLiteral("packagePage4"));
    QCOMPARE(fourth->findChild<QLabel *>(QStringLiteral("sendTypeLabel"))->text(),
             QStringLiteral("无需物流"));
    auto *name = fourth->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit"));
    QCOMPARE(name->text(), QStringLiteral("李四"));
    // One hour old and still locked: a package delivered by hand cannot be corrected here,
    // whatever its age.
    QVERIFY(name->isReadOnly());
    // Only the one young logistics package can be corrected.
    QCOMPARE(page->packageRecords().size(), 1);
    // The record keeps the package's number on the page, 3, although it is the first and only
    // record. Messages can thus name the package the user sees.
    QCOMPARE(page->packageRecords().first().number, 3);
    // Each package's button shows its page.
    auto *stack = page->findChild<QStackedWidget *>(QStringLiteral("packageStack"));
    QCOMPARE(stack->currentIndex(), 0);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("packageBtn3")),
                      Qt::LeftButton);
    // Package numbers start at 1 and stack positions at 0, so button 3 shows page 2.
    QCOMPARE(stack->currentIndex(), 2);
}

// The header's box and the lines' boxes follow each other: one open box clears the header, all
// boxes ticked set it, and the header's own change goes to both lines.
void DeliveryPageTest::lineChecksFollowTheHeader()
{
    addDeliverableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D1"));
    QVERIFY(page);
    QCustomTableWidget *table = page->deliverTable();
    auto *header = qobject_cast<CheckHeaderView *>(table->horizontalHeader());
    QCOMPARE(table->item(1, 3)->text(), QStringLiteral("2")); // 2.9 pieces cut to 2
    QTableWidgetItem *second = table->item(1, 0);
    second->setCheckState(Qt::Unchecked);
    // setCheckState() does not emit itemClicked, so the signal is sent by hand to stand for the
    // user's click.
    emit table->itemClicked(second);
    QVERIFY(!header->isChecked());
    second->setCheckState(Qt::Checked);
    emit table->itemClicked(second);
    // The first line was never touched, so a ticked header also shows that the lines start out
    // ticked.
    QVERIFY(header->isChecked());
    emit header->checkStausChanged(false);
    QCOMPARE(table->item(0, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(table->item(1, 0)->checkState(), Qt::Unchecked);
}

// Each row leaves out one thing and expects the message for it. The first row leaves out
// everything and expects the message about the lines, so that check comes before those for company
// and waybill.
void DeliveryPageTest::sendRefusesMissingInput_data()
{
    QTest::addColumn<bool>("ownLogistics");
    QTest::addColumn<bool>("lineChecked");
    QTest::addColumn<QString>("company");
    // The two text columns change their meaning with the form: first is the waybill number or the
    // deliverer's name, second is the phone number and is used by the delivery by hand alone.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no line, nothing else") << true << false << ""
                                           << ""
                                           << ""
                                           << "请选择发货商品";
    QTest::newRow("no company") << true << true << ""
                                << "SF1"
                                << ""
                                << "请选择物流公司";
    QTest::newRow("no waybill") << true << true << "中通快递"
                                << ""
                                << ""
                                << "请输入运单号码";
    QTest::newRow("no line, by hand") << false << false << ""
                                      << "王五"
                                      << "139"
                                      << "请选择发货商品";
    QTest::newRow("no deliverer") << false << true << ""
                                  << ""
                                  << "139"
                                  << "请填写送货人姓名";
    QTest::newRow("no phone") << false << true << ""
                              << "王五"
                              << ""
                              << "请填写联系方式";
}

// Fills the chosen form from the row and clicks send. The page must show the message, send nothing
// and not enter its waiting state, which would lock the button.
void DeliveryPageTest::sendRefusesMissingInput()
{
    QFETCH(bool, ownLogistics);
    QFETCH(bool, lineChecked);
    QFETCH(QString, company);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, toast);
    addDeliverableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D1"));
    QVERIFY(page);
    if (!lineChecked)
        page->onAllCheckedChanged(0);
    if (ownLogistics) {
        if (!company.isEmpty())
            chooseCompany(page->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit")),
                          company);
        // The name is unique here because D1 has no packages. Package pages have a waybill edit of
        // the same name, and then the search would have to start from one of them.
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")), first);
    } else {
        // Switching the kind swaps the visible form, which is why the send button is looked up
        // only after this.
        QTest::mouseClick(page->findChild<QRadioButton *>(QStringLiteral("logisticRadio")),
                          Qt::LeftButton);
        // insert() is used for the Chinese name, because QTest::keyClicks sends characters as
        // Latin-1 keys and would lose it. The phone number is plain digits and can be typed.
        page->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit"))->insert(first);
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("numberEdit")), second);
    }
    QPushButton *send = visibleSendButton(page);
    QVERIFY(send);
    // The spy has to be connected before the click. sendData would show a request on its way out,
    // earlier than the fake server could count it.
    QSignalSpy sent(TransactioApi::getInstance(), &TransactioApi::sendData);
    QTest::mouseClick(send, Qt::LeftButton);
    // Compared at once, without polling: the refusal is shown within the click itself, as no
    // answer is awaited.
    QCOMPARE(DetailFixture::toastText(), toast);
    QCOMPARE(sent.size(), 0);
    QVERIFY(!page->isDelivering());
}

// Both kinds send the same five parameters, with those of the other kind left blank. "2" is own
// logistics with company and waybill, "1" is delivery by hand with name and phone.
void DeliveryPageTest::sendCarriesTheChosenKind_data()
{
    QTest::addColumn<bool>("ownLogistics");
    QTest::addColumn<Params>("expected");
    QTest::newRow("own logistics") << true
                                   << Params {{"logisticsType", "2"},
                                              {"expressCompanyCode", "ZTO"},
                                              {"expressNo", "ZT123"},
                                              {"deliveryPerName", ""},
                                              {"deliveryPerPhone", ""}};
    QTest::newRow("no logistics") << false
                                  << Params {{"logisticsType", "1"},
                                             {"expressCompanyCode", ""},
                                             {"expressNo", ""},
                                             {"deliveryPerName", "王五"},
                                             {"deliveryPerPhone", "13912345678"}};
}

void DeliveryPageTest::sendCarriesTheChosenKind()
{
    QFETCH(bool, ownLogistics);
    QFETCH(Params, expected);
    DetailFixture &f = DetailFixture::get();
    f.addOrder(QStringLiteral("D3"),
               QStringLiteral("10"),
               {},
               {QJsonObject(), QJsonObject(), QJsonObject()});
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D3"));
    QVERIFY(page);
    // The middle line stays behind.
    page->deliverTable()->item(1, 0)->setCheckState(Qt::Unchecked);
    if (ownLogistics) {
        chooseCompany(page->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit")),
                      QStringLiteral("中通快递"));
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")),
                         QStringLiteral("ZT123"));
    } else {
        QTest::mouseClick(page->findChild<QRadioButton *>(QStringLiteral("logisticRadio")),
                          Qt::LeftButton);
        page->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit"))
            ->insert(QStringLiteral("王五"));
        QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("numberEdit")),
                         QStringLiteral("13912345678"));
    }
    QTest::mouseClick(visibleSendButton(page), Qt::LeftButton);
    // The request leaves asynchronously, so lastRequest() may be asked only after one has arrived.
    QVERIFY(f.market.waitForRequests(deliveryPath()));
    const FakeRequest request = f.market.lastRequest(deliveryPath());
    QMap<QString, QString> want = expected;
    want.insert("orderCode", "D3");
    want.insert("productCodes", "P1,P3");
    want.insert("orderLineNumbers", "D3001,D3003");
    want.insert("isAllFps", "false");
    // Comparing the whole map means that a parameter too many fails the test as well as one
    // missing or wrong.
    QCOMPARE(request.query, want);
}

// Follows one shipment from the click to the reloaded order, with a foreign answer of the same
// kind arriving in between. The button must stay locked until the page's own answer, and the lines
// must go out exactly once.
void DeliveryPageTest::shippingAnOrderRefreshesItWhileTheButtonWaits()
{
    DetailFixture &f = DetailFixture::get();
    addDeliverableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D1"));
    QVERIFY(page);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    // Slow for this order only: a scripted reply would go to whichever of the two requests
    // reached the fake first. Slow enough that the other order's answer comes first.
    QCOMPARE(DeliveryRoutes::control(f.market, QStringLiteral("code=D1&outcome=slow&delayMs=2000"))
                 .status,
             200);
    chooseCompany(page->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit")),
                  QStringLiteral("顺丰速运"));
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")),
                     QStringLiteral("SF777"));
    QPushButton *send = visibleSendButton(page);
    QTest::mouseClick(send, Qt::LeftButton);
    // Until the answer, a second click cannot ship the same lines again.
    QVERIFY(!send->isEnabled());
    // A disabled button ignores the click. The count of D1's requests further down would be 2 if
    // it did not.
    QTest::mouseClick(send, Qt::LeftButton);
    // Another order's delivery answer (refused at once) is not this page's.
    QSignalSpy ready(TransactioApi::getInstance(),
                     QOverload<int, int, QJsonObject, int>::of(&TransactioApi::dataReady));
    TransactioApi::getInstance()->queryInfo(delivery_goods, {{"orderCode", "OTHER"}});
    // Looks through the collected answers for one to a delivery request; the first argument is the
    // kind of request. D1's answer is held back for 2 seconds, so the first one found belongs to
    // OTHER.
    const auto otherAnswered = [&ready] {
        for (const QList<QVariant> &call : ready) {
            if (call.at(0).toInt() == delivery_goods)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(otherAnswered());
    // Lets handlers that are still queued run. Without this pass the next checks could succeed
    // merely because the page had not seen the foreign answer yet.
    QCoreApplication::processEvents();
    QVERIFY(page->isDelivering());
    QVERIFY(!send->isEnabled());
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("发货成功"));
    int own = 0;
    // The foreign order used the same path, so the requests are counted by their order code and
    // not by their total.
    for (const FakeRequest &request : f.market.requestsTo(deliveryPath()))
        own += request.queryValue("orderCode") == QLatin1String("D1") ? 1 : 0;
    QCOMPARE(own, 1);
    // The page announces the order it shipped.
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toStringList(), QStringList {QStringLiteral("D1")});
    // The pane reloads the order, now shipped: the lines became a package.
    const auto reloaded = [&f] {
        // The current page is fetched on each poll because the reload puts a new one in place. A
        // null deliverTable() together with a package button means that the open lines have turned
        // into a package.
        auto *next
            = qobject_cast<DeliveryInformationWidget *>(f.pane()->tabWidget()->currentWidget());
        return next && next->isBuilt() && next->deliverTable() == nullptr
            && !packageButtons(next).isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(), 5000);
    QCOMPARE(f.market.orders().book().order("D1").value("orderTotalStatus").toString(),
             QStringLiteral("20"));
    // The package reads back as sent: own logistics with its waybill, not "无需物流".
    auto *shown = qobject_cast<DeliveryInformationWidget *>(f.pane()->tabWidget()->currentWidget());
    auto *package = shown->findChild<QWidget *>(QStringLiteral("packagePage1"));
    QVERIFY(package);
    QCOMPARE(package->findChild<QLabel *>(QStringLiteral("sendTypeLabel"))->text(),
             QStringLiteral("自己联系物流"));
    // value(0) gives null for an empty list, so a missing waybill form fails the comparison
    // instead of crashing the test.
    QCOMPARE(packageWaybills(shown).value(0) ? packageWaybills(shown).first()->text() : QString(),
             QStringLiteral("SF777"));
}

// A refused shipment must leave the form ready for another try: same page, waybill still filled
// in, button enabled again. It must also bring its tab to the front, so the message is seen next
// to the input it concerns.
void DeliveryPageTest::failedShippingKeepsTheInput()
{
    DetailFixture &f = DetailFixture::get();
    addDeliverableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D1"));
    QVERIFY(page);
    FakeReply refusal = FakeReply::json({{"error_code", "biz.x"}, {"error_msg", "运单号已存在"}});
    // The delay leaves time to change the tab before the refusal arrives.
    refusal.delayMs = 300;
    f.market.queueReply(deliveryPath(), refusal);
    chooseCompany(page->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit")),
                  QStringLiteral("顺丰速运"));
    auto *waybill = page->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit"));
    QTest::keyClicks(waybill, QStringLiteral("SF1"));
    QPushButton *send = visibleSendButton(page);
    QTest::mouseClick(send, Qt::LeftButton);
    // The merchant looks at another tab meanwhile; the failure brings this one back.
    f.pane()->tabWidget()->setCurrentIndex(0);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("发货失败，运单号已存在"));
    QCOMPARE(f.pane()->tabWidget()->currentWidget(), page);
    QCOMPARE(waybill->text(), QStringLiteral("SF1"));
    QVERIFY(send->isEnabled());
}

// The batch dialog ships orders through the same api and the same kind of request. An answer
// belongs to whoever asked, so a dialog opened after the page's request must not take it away.
void DeliveryPageTest::ownAnswerWhileTheBatchDialogIsOpenStaysThePages()
{
    DetailFixture &f = DetailFixture::get();
    addDeliverableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D1"));
    QVERIFY(page);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    FakeReply slow = FakeReply::asUsual();
    slow.delayMs = 300;
    // With 300 ms before the answer, the dialog is certain to open while the request is still
    // under way.
    f.market.queueReply(deliveryPath(), slow);
    chooseCompany(page->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit")),
                  QStringLiteral("顺丰速运"));
    QTest::keyClicks(page->findChild<QLineEdit *>(QStringLiteral("waybillnumberEdit")),
                     QStringLiteral("SF9"));
    QTest::mouseClick(visibleSendButton(page), Qt::LeftButton);
    // The batch dialog opens before the answer: the answer is still this page's.
    bool open = true;
    TransactioApi::getInstance()->deliverWindow(open, false);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("发货成功"));
    // The page has to leave its waiting state and announce its order once, just as it would
    // without the dialog.
    QVERIFY(!page->isDelivering());
    QCOMPARE(announced.size(), 1);
    open = false;
    // Reports the dialog closed again. If a check above ends the test early, cleanup() does the
    // same.
    TransactioApi::getInstance()->deliverWindow(open, false);
}

// Only package 2 is changed, yet the save sends both packages, in package order and with one
// request each. One message, one announcement and one reload follow for the whole save.
void DeliveryPageTest::correctingAWaybillSendsEveryPackage()
{
    DetailFixture &f = DetailFixture::get();
    addCorrectableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D2"));
    QVERIFY(page);
    QCOMPARE(page->packageRecords().size(), 2);
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("packageBtn2")),
                      Qt::LeftButton);
    QLineEdit *second = packageWaybills(page).at(1);
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("YT300"));
    // Return ends the edit and hands the typed number to the package's record. After that the page
    // counts as modified, which a save requires.
    QTest::keyClick(second, Qt::Key_Return);
    QVERIFY(page->isModified());
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改发货信息成功"));
    const QList<FakeRequest> sent = f.market.requestsTo(changePath());
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).queryValue("expressNo"), QStringLiteral("SF100"));
    QCOMPARE(sent.at(0).queryValue("expressCompanyCode"), QStringLiteral("SF"));
    QCOMPARE(sent.at(0).queryValue("orderCode"), QStringLiteral("D2"));
    // The value is itself JSON text with the list under a key of its own, also when the package
    // has a single line.
    QCOMPARE(sent.at(0).queryValue("orderLineNumbers"),
             QStringLiteral("{\"orderLineNumber\":[\"D2001\"]}"));
    QCOMPARE(sent.at(1).queryValue("expressNo"), QStringLiteral("YT300"));
    QCOMPARE(sent.at(1).queryValue("orderLineNumbers"),
             QStringLiteral("{\"orderLineNumber\":[\"D2002\",\"D2003\"]}"));
    QCOMPARE(sent.at(1).queryValue("sendDetail"),
             QStringLiteral("{\"productCode\":[\"P2\",\"P3\"]}"));
    // The requests must reach the server at least 40 ms apart, so they may not be sent in one
    // burst.
    QVERIFY(sent.at(0).receivedAt.msecsTo(sent.at(1).receivedAt) >= 40);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().first().toStringList(), QStringList {QStringLiteral("D2")});
    // The server took the new number, and the reloaded page shows it.
    const QJsonArray lines = f.market.orders().book().order("D2").value("orderDetail").toArray();
    // Index 2 is line D2003, the second line of the package: the new number went to all of its
    // lines, not just to the first.
    QCOMPARE(lines.at(2).toObject().value("expressno").toString(), QStringLiteral("YT300"));
    const auto reloaded = [&f, page] {
        auto *next
            = qobject_cast<DeliveryInformationWidget *>(f.pane()->tabWidget()->currentWidget());
        // The old page also has two records, so it is excluded by its pointer. loadedExpressNo is
        // compared because it holds what came from the server, not what was typed.
        return next && next != page && next->isBuilt() && next->packageRecords().size() == 2
            && next->packageRecords().at(1).loadedExpressNo == QLatin1String("YT300");
    };
    QTRY_VERIFY_WITH_TIMEOUT(reloaded(), 5000);
}

// With answers that differ, the toast groups the packages by result: 1 and 3 succeeded and share a
// line, 2 failed and is listed with the server's reason.
void DeliveryPageTest::mixedResultsListThePackages()
{
    DetailFixture &f = DetailFixture::get();
    f.addOrder(QStringLiteral("D4"),
               QStringLiteral("20"),
               {},
               {shipped("SF1", hoursAgo(4), "L1"),
                shipped("SF2", hoursAgo(3), "L2"),
                shipped("SF3", hoursAgo(2), "L3")});
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D4"));
    QVERIFY(page);
    QLineEdit *first = packageWaybills(page).at(0);
    // One real change is enough to make the save run for the three packages. Without it nothing
    // would be sent.
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("SF9"));
    QTest::keyClick(first, Qt::Key_Return);
    // Replies are used in the order of the requests, so the usual answer is queued explicitly to
    // hold the first place. The refusal then falls to package 2.
    f.market.queueReply(changePath(), FakeReply::asUsual());
    f.market.queueReply(changePath(), FakeReply::contractError("biz.x", "单号有误"));
    f.market.queueReply(changePath(), FakeReply::asUsual());
    QSignalSpy announced(TransactioApi::getInstance(), &TransactioApi::diliverData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTRY_COMPARE(DetailFixture::toastText(),
                 QStringLiteral("包裹1，3修改发货信息成功；\n包裹2修改发货信息失败，单号有误；"));
    // Part of the order did change on the server, so it is announced, and once only. The page
    // stays modified because package 2 is still not saved.
    QCOMPARE(announced.size(), 1);
    QVERIFY(page->isModified());
}

// The waybills of all packages are checked before the first request goes out. Checking them one at
// a time while sending would leave package 1 saved and package 2 refused.
void DeliveryPageTest::emptyWaybillStopsTheSaveBeforeAnyRequest()
{
    DetailFixture &f = DetailFixture::get();
    addCorrectableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D2"));
    QVERIFY(page);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("packageBtn2")),
                      Qt::LeftButton);
    QLineEdit *second = packageWaybills(page).at(1);
    second->clear();
    // Leaving the emptied field records the empty number.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    // clear() changes the text but does not end the edit, so the focus loss is sent directly.
    // sendEvent() returns after it was handled, and the record can be read right away.
    QCoreApplication::sendEvent(second, &leave);
    QVERIFY(page->isModified());
    QCOMPARE(page->packageRecords().at(1).expressNo, QString());
    QSignalSpy sent(TransactioApi::getInstance(), &TransactioApi::sendData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QCOMPARE(DetailFixture::toastText(), QStringLiteral("请输入运单号码"));
    // Checked before the first request: the first package is not sent either.
    QCOMPARE(sent.size(), 0);
    QVERIFY(!page->isSaving());
}

// Two clicks in a row must count as one save. With two packages that makes 2 requests; a second
// save running alongside would make 4.
void DeliveryPageTest::secondSaveWaitsForTheFirst()
{
    DetailFixture &f = DetailFixture::get();
    addCorrectableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D2"));
    QVERIFY(page);
    QLineEdit *first = packageWaybills(page).at(0);
    first->selectAll();
    QTest::keyClicks(first, QStringLiteral("SF101"));
    QTest::keyClick(first, Qt::Key_Return);
    FakeReply slow = FakeReply::asUsual();
    slow.delayMs = 300;
    // The last argument repeats the slow reply for both packages, so the save is still busy when
    // the second click comes.
    f.market.queueReply(changePath(), slow, 2);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QVERIFY(page->isSaving());
    QTRY_COMPARE(DetailFixture::toastText(), QStringLiteral("修改发货信息成功"));
    QCOMPARE(f.market.requestCount(changePath()), 2);
}

// Dropping the edits must restore the company's name, its code and the waybill number together.
// The code is not visible, so a name restored without it would look right and still send the wrong
// company with the next correction.
void DeliveryPageTest::restoreBringsBackTheLoadedCompanyAndCode()
{
    DetailFixture &f = DetailFixture::get();
    addCorrectableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D2"));
    QVERIFY(page);
    // Each package page has a company edit of this name, so the search starts from the page of
    // package 1.
    auto *company = page->findChild<QWidget *>(QStringLiteral("packagePage1"))
                        ->findChild<ExpressEditWidget *>(QStringLiteral("companyEdit"));
    chooseCompany(company, QStringLiteral("中通快递"));
    QCOMPARE(company->getExpressCompanyCode(), QStringLiteral("ZTO"));
    QLineEdit *firstWaybill = packageWaybills(page).at(0);
    firstWaybill->selectAll();
    QTest::keyClicks(firstWaybill, QStringLiteral("ZT1"));
    QTest::keyClick(firstWaybill, Qt::Key_Return);
    QVERIFY(page->isModified());
    // Leaving the tab and answering "是" drops the edits.
    QTabBar *bar = f.pane()->tabWidget()->tabBar();
    // Must exist before the click on the tab: the question comes up during that click and waits
    // for its answer there.
    TestSupport::Answers yes({Question::Answer::Yes});
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // The name shown and the code behind it are compared separately. Both had changed to 中通快递 and
    // "ZTO".
    QCOMPARE(company->text(), QStringLiteral("顺丰速运"));
    QCOMPARE(company->getExpressCompanyCode(), QStringLiteral("SF"));
    QCOMPARE(firstWaybill->text(), QStringLiteral("SF100"));
    QVERIFY(!page->isModified());
    // A later correction sends the package's own company again.
    f.pane()->tabWidget()->setCurrentIndex(2);
    QLineEdit *waybill = packageWaybills(page).at(0);
    waybill->selectAll();
    QTest::keyClicks(waybill, QStringLiteral("SF555"));
    QTest::keyClick(waybill, Qt::Key_Return);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QVERIFY(f.market.waitForRequests(changePath()));
    // Package 1 is sent first, so the first request shows its company. "ZTO" here would mean that
    // the dropped choice had survived in the edit.
    QCOMPARE(f.market.requestsTo(changePath()).first().queryValue("expressCompanyCode"),
             QStringLiteral("SF"));
}

// D2 has packages that could be corrected, so the save button stands, but with nothing changed a
// click must do nothing at all: no request, no waiting state and no message.
void DeliveryPageTest::unmodifiedSaveSendsNothing()
{
    DetailFixture &f = DetailFixture::get();
    addCorrectableOrder();
    DeliveryInformationWidget *page = openDeliveryPage(QStringLiteral("D2"));
    QVERIFY(page);
    QSignalSpy sent(TransactioApi::getInstance(), &TransactioApi::sendData);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    QCOMPARE(sent.size(), 0);
    QVERIFY(!page->isSaving());
    QCOMPARE(DetailFixture::toastText(), QString());
}

TORAVI_TEST_CLASS(DeliveryPageTest)
#include "DeliveryPageTest.moc"
