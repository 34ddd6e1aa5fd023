/*
 * Feeds hand-made JSON and clicks to the small parts of the order detail and compares what comes
 * out. The parsing cases build order lines with one helper, run them through the delivery records
 * and check the filled lists or maps. The widget cases read geometry, grabbed pixels or recorded
 * signals. The two toasts are reached through their getInstance calls and so are shared between
 * cases, which is why each toast case runs its toast to the end before it returns.
 */
#include "tests/support/TestSupport.h"
#include "trade/detail/DeliveryRecords.h"
#include "trade/detail/QCusToolTipTwo.h"
#include "trade/detail/QTDropDownButton.h"
#include "trade/detail/StrButton.h"
#include "trade/detail/TradeTabWidget.h"
#include "widgets/QCusToolTip.h"

#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

namespace {
// Builds one order line in the shape the parser reads. The product code is status and express
// number joined, so line("20", "SF1") carries "20SF1" and lines with different waybills stay
// distinguishable.
QJsonObject line(const QString &status,
                 const QString &expressNo,
                 const QString &logisticsOrderId = QString(),
                 const QJsonObject &more = QJsonObject())
{
    QJsonObject object {{QStringLiteral("orderLineStatus"), status},
                        {QStringLiteral("expressno"), expressNo},
                        {QStringLiteral("logisticsOrderId"), logisticsOrderId},
                        {QStringLiteral("productCode"), status + expressNo}};
    // Runs after the defaults are set, because insert replaces an existing key: a case can
    // override a default as well as add a member. {"orderLineStatus", 10} turns the string "10"
    // into a JSON number this way.
    for (auto it = more.begin(); it != more.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}
} // namespace

// The small parts of the order detail: the delivery records, the tab bar's buttons, the
// two-row toast, the text button and the flag picker.
class DetailPartsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot named with _data first and then calls the slot of the same name once per
    // row, so the two names must stay in step.
    void linesSplitIntoUndeliveredAndPackages_data();
    void linesSplitIntoUndeliveredAndPackages();
    void packagesGroupByLogisticsOrder();
    void logisticsRecordsByExpressNumber();
    void packagesSortByDeliveryTime();
    void tabBarShowsThePairOfItsState_data();
    void tabBarShowsThePairOfItsState();
    void refreshButtonIsOnlyItsBlueText();
    void twoRowToastFitsItsTexts();
    void twoRowFailureStandsAndTheNextToastWaits();
    void strButtonEmitsItsOwnText();
    void flagPickerEmitsThePickedPath();
};

void DetailPartsTest::linesSplitIntoUndeliveredAndPackages_data()
{
    // The column names must match the QFETCH names in the test, and the values streamed into a row
    // must keep the order in which the columns are added here.
    QTest::addColumn<QJsonObject>("line");
    QTest::addColumn<int>("undelivered");
    QTest::addColumn<int>("packages");
    QTest::newRow("paid") << line("10", "") << 1 << 0;
    // The express number outweighs the status: the same "10" line that counted as undelivered
    // above becomes a package once it has a waybill.
    QTest::newRow("paid with a waybill") << line("10", "SF1") << 0 << 1;
    // From here on a line can fall into neither list. The flags below take a line out of the
    // undelivered list although its status is "10" and it has no waybill.
    QTest::newRow("hwg 01") << line("10", "", "", {{"hwgFlag", "01"}}) << 0 << 0;
    QTest::newRow("supplier delivers")
        << line("10", "", "", {{"isProsupplierDelivery", "1"}}) << 0 << 0;
    QTest::newRow("returned") << line("10", "", "", {{"returnFlag", "1"}}) << 0 << 0;
    // The o2o type alone does not exclude a line: "05" still counts as undelivered, while "01" in
    // the next row does not.
    QTest::newRow("o2o 05") << line("10", "", "", {{"otoOrderType", "05"}}) << 1 << 0;
    QTest::newRow("o2o 01") << line("10", "", "", {{"otoOrderType", "01"}}) << 0 << 0;
    QTest::newRow("unpaid") << line("5", "") << 0 << 0;
    // The status counts only as a JSON string. With the number 10 the line is dropped from both
    // lists instead of being read as "10".
    QTest::newRow("status as a number") << line("10", "", "", {{"orderLineStatus", 10}}) << 0 << 0;
}

void DetailPartsTest::linesSplitIntoUndeliveredAndPackages()
{
    QFETCH(QJsonObject, line);
    QFETCH(int, undelivered);
    QFETCH(int, packages);
    QList<DeliveryInfo_t> open;
    QList<DeliveryKey_t> sent;
    // The line is wrapped as the single member of orderDetail, so the two sizes can only be 0 or 1
    // and show directly where it went.
    DeliveryRecords::parseOrder({{QStringLiteral("orderDetail"), QJsonArray {line}}}, open, sent);
    QCOMPARE(open.size(), undelivered);
    QCOMPARE(sent.size(), packages);
}

void DetailPartsTest::packagesGroupByLogisticsOrder()
{
    // Both lists start with a stale entry, so the checks below also prove that parseOrder clears
    // what the caller hands in before filling it.
    QList<DeliveryInfo_t> open {DeliveryInfo_t()};
    QList<DeliveryKey_t> sent {DeliveryKey_t()};
    // Five lines make three packages: L1 takes SF1 and SF3 although SF2 stands between them, L2
    // takes SF2, and the empty id takes SF4 and SF5. The grouping key is the logistics order, not
    // the express number.
    const QJsonArray lines {line("20", "SF1", "L1", {{"deliveryTime", "2026-01-02 00:00:00"}}),
                            line("20", "SF2", "L2"),
                            line("20", "SF3", "L1", {{"deliveryTime", "2026-01-01 00:00:00"}}),
                            line("20", "SF4", ""),
                            line("20", "SF5", "")};
    DeliveryRecords::parseOrder({{QStringLiteral("orderDetail"), lines}}, open, sent);
    QVERIFY(open.isEmpty());
    QCOMPARE(sent.size(), 3);
    // Packages keep the order in which their ids first appear, which is what lets the checks
    // address them by index.
    QCOMPARE(sent.at(0).logisticsOrderId, QStringLiteral("L1"));
    QCOMPARE(sent.at(0).lines.size(), 2);
    // The package's time is that of its first line.
    QCOMPARE(sent.at(0).deliveryTime, QStringLiteral("2026-01-02 00:00:00"));
    // Lines without a logistics order are not split into packages of their own; both share the one
    // with the empty id.
    QCOMPARE(sent.at(2).lines.size(), 2);
    // An order without lines leaves both lists empty.
    DeliveryRecords::parseOrder(QJsonObject(), open, sent);
    // The package list held three entries from the call before, so empty lists here mean they were
    // cleared even though no orderDetail was given.
    QVERIFY(open.isEmpty() && sent.isEmpty());
}

void DetailPartsTest::logisticsRecordsByExpressNumber()
{
    // Makes one company's record with numbered steps: 2 gives t0/c0 and t1/c1, and 0 gives an
    // empty step array rather than a missing one.
    const auto entry = [](const char *no, const char *company, int steps) {
        QJsonArray list;
        for (int i = 0; i < steps; ++i)
            list.append(QJsonObject {{"statusTime", QStringLiteral("t%1").arg(i)},
                                     {"statusContent", QStringLiteral("c%1").arg(i)}});
        return QJsonObject {{"expressNo", no}, {"expressCompany", company}, {"step", list}};
    };
    const QMap<QString, LogisticInfo_t> records = DeliveryRecords::parseLogistics(
        {{"expressCompanyList",
          QJsonArray {entry("SF1", "顺丰", 2), entry("SF2", "中通", 0), entry("SF1", "圆通", 1)}}});
    // SF1 occurs twice among three entries. The later one replaces the earlier as a whole: the
    // company changes and the step list holds one step, not the two of the first or three merged.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.value("SF1").expressCompany, QStringLiteral("圆通"));
    QCOMPARE(records.value("SF1").step, (QList<QPair<QString, QString>> {{"t0", "c0"}}));
    QVERIFY(records.value("SF2").step.isEmpty());
    QCOMPARE(DeliveryRecords::sendTypeName("4"), QStringLiteral("电子面单发货"));
    // A code without a name yields an empty text, not the code itself.
    QCOMPARE(DeliveryRecords::sendTypeName("5"), QString());
}

void DetailPartsTest::packagesSortByDeliveryTime()
{
    // compareDeliveryTime answers whether its first argument sorts before the second. A time that
    // cannot be read, like "soon", sorts before every readable one here.
    DeliveryKey_t early, late, unknown;
    early.deliveryTime = QStringLiteral("2026-01-01 08:00:00");
    late.deliveryTime = QStringLiteral("2026-01-01 09:00:00");
    unknown.deliveryTime = QStringLiteral("soon");
    QVERIFY(compareDeliveryTime(early, late));
    QVERIFY(!compareDeliveryTime(late, early));
    QVERIFY(compareDeliveryTime(unknown, early));
    QVERIFY(!compareDeliveryTime(early, unknown));
    // An entry must not sort before itself, even when its time is unreadable. std::sort requires
    // this of a comparison, and breaking it is undefined behaviour there.
    QVERIFY(!compareDeliveryTime(unknown, unknown));
}

void DetailPartsTest::tabBarShowsThePairOfItsState_data()
{
    // The state numbers are 0 for restored, 1 for minimised and 2 for maximised. In each row the
    // button that leads to the current state is the hidden one, and the other two share the places
    // at the right edge.
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("atRight");
    QTest::addColumn<QString>("atLeft");
    QTest::newRow("maximise") << "max" << 2 << "min restore"
                              << "restore"
                              << "min";
    QTest::newRow("minimise") << "min" << 1 << "max restore"
                              << "max"
                              << "restore";
    QTest::newRow("restore") << "restore" << 0 << "max min"
                             << "max"
                             << "min";
}

void DetailPartsTest::tabBarShowsThePairOfItsState()
{
    QFETCH(QString, click);
    QFETCH(int, state);
    QFETCH(QString, visible);
    QFETCH(QString, atRight);
    QFETCH(QString, atLeft);
    TradeTabWidget bar;
    bar.resize(600, 300);
    bar.show();
    // A new bar starts restored, so its restore button is hidden before anything has been clicked.
    QCOMPARE(bar.paneState(), 0);
    QVERIFY(!bar.getRestoreBtn()->isVisible());
    const QMap<QString, QPushButton *> buttons {
        {"max", bar.getmaxBtn()}, {"min", bar.getminBtn()}, {"restore", bar.getRestoreBtn()}};
    QSignalSpy max(&bar, &TradeTabWidget::maxBtnClicked);
    QSignalSpy min(&bar, &TradeTabWidget::minBtnClicked);
    QSignalSpy restore(&bar, &TradeTabWidget::restoreBtnClicked);
    // Leaves the bar minimised for the first two rows. Maximising is thus tested as a change from
    // state 1, and minimising as a repeat that must keep state 1. The restore row starts from the
    // untouched state 0.
    if (click != QLatin1String("restore"))
        bar.getmaxBtn()->click(), bar.getminBtn()->click();
    // Emitting the button's clicked from code runs the same change as a click.
    emit buttons.value(click)->clicked(false);
    QCOMPARE(bar.paneState(), state);
    QStringList shown;
    // isVisible also depends on the parents, so this only works because the bar has been shown
    // above.
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
        if (it.value()->isVisible())
            shown << it.key();
    }
    // Both name lists are sorted, so the comparison concerns which buttons are visible and not the
    // order of the map or of the test row.
    std::sort(shown.begin(), shown.end());
    QStringList expected = visible.split(QLatin1Char(' '));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(shown, expected);
    // In a bar 600 wide the two places are x 582 and x 558, both at y 7. They belong to the
    // state's pair and not to particular buttons: restore stands right when maximised and left
    // when minimised.
    QCOMPARE(buttons.value(atRight)->pos(), QPoint(600 - 18, 7));
    QCOMPARE(buttons.value(atLeft)->pos(), QPoint(600 - 42, 7));
    // Picks the spy that belongs to the state: index 0 for state 2, 1 for state 1 and 2 for state
    // 0. The check is for more than zero, not exactly one, because the preparation above may
    // already have fired the same signal.
    QCOMPARE((QList<int> {max.count(), min.count(), restore.count()})
                     .at(state == 2       ? 0
                             : state == 1 ? 1
                                          : 2)
                 > 0,
             true);
    // The refresh text ends 60 px before the right edge, also after a resize.
    QPushButton *refresh = bar.getRefreashBtn();
    refresh->setText(QStringLiteral("刷新订单信息"));
    // The resize comes after setText, so the expected position below can be worked out from the
    // new text's width.
    bar.resize(800, 300);
    QCOMPARE(refresh->pos(),
             QPoint(800 - refresh->fontMetrics().horizontalAdvance(refresh->text()) - 60, 2));
    QCOMPARE(buttons.value(atRight)->pos(), QPoint(800 - 18, 7));
}

void DetailPartsTest::refreshButtonIsOnlyItsBlueText()
{
    // Over the pane's white, as the order detail shows it.
    QWidget host;
    // With a known white behind it, a pixel that is neither white nor blue must come from the
    // button's own face.
    host.setStyleSheet(QStringLiteral("QWidget{background:#FFFFFF;}"));
    host.resize(600, 300);
    auto *bar = new TradeTabWidget(&host);
    bar->resize(600, 300);
    bar->addTab(new QWidget, QStringLiteral("基本信息"));
    QPushButton *refresh = bar->getRefreashBtn();
    refresh->setText(QStringLiteral("刷新订单信息"));
    refresh->setFixedSize(80, 28);
    // Changing the button's text and size does not resize the bar, so the position is asked for
    // explicitly before the picture is taken.
    bar->updateBtnPosition();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The grab is taken from the host, not from the button, so the background the button lets
    // through is in the picture. mapTo turns the button's origin into host coordinates.
    const QImage image
        = host.grab(QRect(refresh->mapTo(&host, QPoint(0, 0)), refresh->size())).toImage();
    int blue = 0;
    // Starts one past the last column, so a picture without blue fails the check on the text's
    // start instead of passing by chance.
    int firstBlueColumn = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // No button face: the pane's white or the text's blue only.
            QVERIFY2(c.red() > 90 || c.green() > 90 || c.blue() > 90,
                     qPrintable(QStringLiteral("dark pixel at %1,%2").arg(x).arg(y)));
            // White has red 255 and is not counted. The limits also drop the paler pixels of
            // smoothed letter edges, so the count covers the clearly blue ones.
            if (c.blue() > 180 && c.red() < 120) {
                ++blue;
                firstBlueColumn = qMin(firstBlueColumn, x);
            }
        }
    }
    QVERIFY(blue > 40);
    // The text starts inside the button, not cut at its left.
    QVERIFY(firstBlueColumn >= 0 && firstBlueColumn < 4);
    // Together with the start at the left, this shows the whole text fits the fixed width of 80
    // pixels.
    QVERIFY(refresh->fontMetrics().horizontalAdvance(refresh->text()) <= refresh->width());
}

void DetailPartsTest::twoRowToastFitsItsTexts()
{
    QCusToolTipTwo *tip = QCusToolTipTwo::getInstance();
    auto *first = tip->findChild<QLabel *>(QStringLiteral("msgLabel"));
    auto *icon = tip->findChild<QLabel *>(QStringLiteral("iconLabel_2"));
    QVERIFY(icon->isHidden());
    // The second row's type is a bare 7 instead of a named constant. The first icon gets its
    // picture all the same, and the second one is left without.
    tip->setIconLabel(QCusToolTipTwo::VALID_TYPE, QCusToolTipTwo::TipType_e(7));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(tip->findChild<QLabel *>(QStringLiteral("iconLabel_3"))
                ->pixmap(Qt::ReturnByValue)
                .isNull());
    tip->setText(QString(2000, QLatin1Char('W')), QStringLiteral("短"));
    // A text of 2000 wide letters is cut off at a label width of 1800, and the reported text width
    // is that plus 52, hence 1852.
    QCOMPARE(first->width(), 1800);
    QCOMPARE(tip->getLabeltextWidth(), 1852);
    // Server reasons are plain text, never markup.
    tip->setShowText(QPoint(10, 10), QStringLiteral("<b>x</b>"), QStringLiteral("y"), 1000);
    QCOMPARE(first->textFormat(), Qt::PlainText);
    // With no ERROR_TYPE row set, the requested 1000 ms is used unchanged; the next case shows the
    // exception.
    QCOMPARE(tip->displayTimer()->interval(), 1000);
    QPointer<QCusToolTipTwo> guard(tip);
    // timeout is a private signal of QTimer and cannot be emitted from outside, so it is invoked
    // by name. That ends the toast without waiting out the second.
    QMetaObject::invokeMethod(tip->displayTimer(), "timeout");
    QTRY_VERIFY(guard.isNull());
    // Once the toast is deleted, current() must give null, or a later caller would be handed a
    // dangling pointer.
    QVERIFY(!QCusToolTipTwo::current());
}

// The pair's failure stands as long as a one-row failure, and the remark's own toast that
// follows comes after it, not over it.
void DetailPartsTest::twoRowFailureStandsAndTheNextToastWaits()
{
    QPointer<QCusToolTipTwo> pair = QCusToolTipTwo::getInstance();
    pair->setIconLabel(QCusToolTipTwo::VALID_TYPE, QCusToolTipTwo::ERROR_TYPE);
    pair->setShowText(QPoint(200, 200),
                      QStringLiteral("修改运费成功"),
                      QStringLiteral("修改卖家备注失败,网络异常"),
                      1000);
    QVERIFY(pair->isVisible());
    // One failed row is enough: the 1000 ms asked for is replaced by FailureMs although the first
    // row reports success.
    QCOMPARE(pair->displayTimer()->interval(), int(QCusToolTip::FailureMs));

    QPointer<QCusToolTip> single = QCusToolTip::getInstance();
    single->setIconLabel(QCusToolTip::VALID_TYPE);
    single->setText(QStringLiteral("修改卖家备注成功"));
    single->setShowText(QPoint(200, 200), 1000);
    // The single toast has been asked to show but holds back while the pair stands, so the failure
    // text is not covered.
    QVERIFY(!single->isVisible());
    QVERIFY(pair->isVisible());
    // Its time up, the pair goes and the single one shows for its own time.
    QMetaObject::invokeMethod(pair->displayTimer(), "timeout");
    QTRY_VERIFY(pair.isNull());
    QTRY_VERIFY(single && single->isVisible());
    // The waiting did not use up the toast's time: it gets its full 1000 ms, and the timer is
    // running now that it is visible.
    QCOMPARE(single->displayTimer()->interval(), 1000);
    QVERIFY(single->displayTimer()->isActive());
    // The toast is closed by hand so that it does not reach into the next case; the pointer going
    // null shows that closing deletes it.
    single->close();
    QTRY_VERIFY(single.isNull());
}

void DetailPartsTest::strButtonEmitsItsOwnText()
{
    StrButton button;
    button.setText(QStringLiteral("退款中"));
    QSignalSpy spy(&button, &StrButton::keyClicked);
    button.click();
    button.tranText(QStringLiteral("0001"));
    button.click();
    // The signal carries what tranText stored and not the caption. Before tranText that is an
    // empty text, although the button reads "退款中".
    QCOMPARE(spy.at(0).first().toString(), QString());
    QCOMPARE(spy.at(1).first().toString(), QStringLiteral("0001"));
}

void DetailPartsTest::flagPickerEmitsThePickedPath()
{
    // The braces matter: with round brackets around QString() this line would declare a function
    // instead of a button.
    QTDropDownButton button {QString()};
    const QStringList paths = {":/Resource/TradeManagerWindow/red.png",
                               ":/Resource/TradeManagerWindow/yellow.png",
                               ":/Resource/TradeManagerWindow/green.png",
                               ":/no/such/picture.png"};
    for (const QString &path : paths)
        button.addItem(path);
    // Appended after the four pictures, so it is action 4. It is an ordinary action without a
    // path.
    button.dropMenu()->addAction(QStringLiteral("plain"));
    QSignalSpy spy(&button, &QTDropDownButton::pixmapFlag);
    const QList<QAction *> actions = button.dropMenu()->actions();
    auto *label
        = qobject_cast<QLabel *>(qobject_cast<QWidgetAction *>(actions.at(0))->defaultWidget());
    QCOMPARE(label->size(), QSize(36, 35));
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    // Of the three triggers only two may emit: green, and the path whose picture does not exist,
    // since the path is handed on whether or not it loads. The plain action stays silent.
    actions.at(2)->trigger();
    actions.at(3)->trigger();
    actions.at(4)->trigger();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).first().toString(), paths.at(2));
    QCOMPARE(spy.at(1).first().toString(), paths.at(3));
}

// The class has Q_OBJECT but lives in a .cpp file, so its moc output has to be included below the
// class definition.
TORAVI_TEST_CLASS(DetailPartsTest)
#include "DetailPartsTest.moc"
