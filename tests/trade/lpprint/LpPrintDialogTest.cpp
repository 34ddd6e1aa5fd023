/*
 * Opens the LP print dialog in either mode and checks what it shows and stores, without starting a
 * print. Most tests go through open(), which replaces the dialog held in m_dialog and returns once
 * its orders are loaded; the tests that need a filter or must listen during loading set it up
 * themselves. Settings go through PrintViewUtils: a test writes them before opening, and reads
 * them back after the dialog has closed and been deleted. Widgets are found by object name, so
 * those names are part of what is tested.
 */
#include "LpPrintFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/lp/LpTradeTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace LpPrintFixture;

namespace {
// Starts from the fixture's sender of the given kind and replaces the street, so that several
// senders in one box can be told apart.
BusinessInfo_t senderWith(const QString &prop, const QString &street)
{
    BusinessInfo_t s = PrintFixture::sender(prop);
    s.streetAddress = street;
    return s;
}
} // namespace

// The LP print dialog before it prints: its two modes, the notice, the rows of orders and
// lines, the merged view and the settings it offers and remembers.
class LpPrintDialogTest : public QObject
{
    Q_OBJECT

    QPointer<LpTradePrintOrderTipsWindow> m_dialog;

    // The old dialog goes first, so that lookups by m_dialog cannot meet two of them. The QPointer
    // is null after a dialog deleted itself on closing, and deleting null does nothing.
    LpTradePrintOrderTipsWindow *open(const QStringList &codes,
                                      bool waybill = false,
                                      const QList<BusinessInfo_t> &senders
                                      = {PrintFixture::sender()})
    {
        delete m_dialog.data();
        m_dialog = openDialog(waybill, codes, senders);
        return m_dialog;
    }
    QCheckBox *merge() const
    {
        return m_dialog->findChild<QCheckBox *>(QStringLiteral("mergeCheckBox"));
    }

private slots:
    void initTestCase() { useLpAccount(); }
    void cleanup() { delete m_dialog.data(); }

    void modeChoosesTitleTemplateRowAndSettings_data()
    {
        QTest::addColumn<bool>("waybill");
        QTest::newRow("waybill") << true;
        QTest::newRow("delivery list") << false;
    }
    void modeChoosesTitleTemplateRowAndSettings()
    {
        QFETCH(bool, waybill);
        const PrintType_e type = waybill ? PrintWaybill : PrintDeliveryList;
        const PrintType_e other = waybill ? PrintDeliveryList : PrintWaybill;
        PrintFixture::freshPrintDir(QTest::currentDataTag());
        // The other kind gets a known zero offset, so the last check can tell whether closing this
        // dialog wrote to the wrong kind.
        PrintViewUtils::writeDefaultOffsetInfo(other, TradePrintOffset_t());
        TradePrintOffset_t stored;
        // Only left and lrOffset are set. The up flag keeps its default, which the dialog is
        // expected to show as the checked down button.
        stored.left = true;
        stored.lrOffset = 1.5f;
        PrintViewUtils::writeDefaultOffsetInfo(type, stored);
        open({"O06"}, waybill);
        QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
                 waybill ? QStringLiteral("打印运单") : QStringLiteral("打印发货单"));
        // The template row belongs to waybills alone; a delivery list must hide it.
        QCOMPARE(m_dialog->findChild<QWidget *>(QStringLiteral("tmpaltewidget"))->isVisible(),
                 waybill);
        QVERIFY(!m_dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->isVisible());
        auto *lr = m_dialog->findChild<QLineEdit *>(QStringLiteral("lrEdit"));
        QCOMPARE(lr->text(), QStringLiteral("1.5"));
        QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("leftBtn"))->isChecked());
        QVERIFY(m_dialog->findChild<QRadioButton *>(QStringLiteral("downBtn"))->isChecked());
        // The offset fields take 0 to 300 with one decimal.
        lr->clear();
        // Typed key by key so that the field's validation sees each one: "31" stands, "2" would
        // make 312 and is refused, ".5" is taken, and the second 5 would be a second decimal. What
        // remains is 31.5.
        QTest::keyClicks(lr, QStringLiteral("312.55"));
        QCOMPARE(lr->text(), QStringLiteral("31.5"));
        m_dialog->findChild<QRadioButton *>(QStringLiteral("upBtn"))->setChecked(true);
        choosePrinter(m_dialog, QStringLiteral("ToraviPDF"));

        // With no run going on, Escape closes the dialog, and closing is what stores the settings.
        QTest::keyClick(m_dialog, Qt::Key_Escape);
        // Deletion comes from the event loop after the close, so the test waits for it before
        // reading the settings.
        QTRY_VERIFY(m_dialog.isNull());
        const TradePrintOffset_t saved = PrintViewUtils::readDefaultOffsetInfo(type);
        QCOMPARE(saved.lrOffset, 31.5f);
        // The up flag comes from the button set above, while left was carried over from the stored
        // offset.
        QVERIFY(saved.up && saved.left);
        QCOMPARE(PrintViewUtils::readDefaultPrintInfo(type), QStringLiteral("ToraviPDF"));
        // The other kind keeps its own.
        QCOMPARE(PrintViewUtils::readDefaultOffsetInfo(other).lrOffset, 0.0f);
    }

    // The dialog stands whole the moment its orders are in, table and form, not one turn of
    // the event loop later: whatever reads it then (the merchant's first look, the placement,
    // a test) finds every part of its mode.
    void dialogStandsWholeOnceItsOrdersAreIn_data()
    {
        QTest::addColumn<bool>("waybill");
        QTest::addColumn<QStringList>("shown");
        // The names stand in the order in which the slot below collects them, table first and
        // template row last, because the two lists are compared entry by entry.
        const QStringList common {"table", "printBox", "deliverBox", "lrEdit"};
        QTest::newRow("waybill") << true << common + QStringList {"tmpaltewidget"};
        QTest::newRow("delivery list") << false << common;
    }
    void dialogStandsWholeOnceItsOrdersAreIn()
    {
        QFETCH(bool, waybill);
        QFETCH(QStringList, shown);
        delete m_dialog.data();
        // Built by hand instead of through openDialog, which returns only after loading, too late
        // to connect to loadFinished.
        m_dialog = new LpTradePrintOrderTipsWindow(
            waybill ? QStringLiteral("TradePrintOrderTipsWindowWaybill")
                    : QStringLiteral("TradePrintOrderTipsWindowDispatch"));
        bool loaded = false;
        QStringList shownAtLoad;
        LpTradePrintOrderTipsWindow *dialog = m_dialog;
        // Emitter and receiver are the same object, so the slot runs directly inside the signal.
        // Anything the dialog put off to a later turn of the event loop would be missing from the
        // list.
        connect(dialog, &TradeRunDialog::loadFinished, dialog, [&loaded, &shownAtLoad, dialog] {
            loaded = true;
            auto *table = dialog->findChild<LpTradeTableView *>();
            if (table && table->isVisible())
                shownAtLoad << QStringLiteral("table");
            for (const char *name : {"printBox", "deliverBox", "lrEdit", "tmpaltewidget"}) {
                auto *part = dialog->findChild<QWidget *>(QLatin1String(name));
                if (part && part->isVisible())
                    shownAtLoad << QLatin1String(name);
            }
        });
        bool selectAll = false;
        QStringList codes {"O06"};
        dialog->setupUi(selectAll, codes, tranQueryCondition(), {PrintFixture::sender()});
        // The parts count as visible only in a shown dialog, so show() has to come before the
        // event loop runs and the orders come in.
        dialog->show();
        QTRY_VERIFY(loaded);
        QCOMPARE(shownAtLoad, shown);
    }

    // The list passes its filter along: "10,21" from "待发货", where an order shipped since it
    // was ticked (O15, status "20") still shows and is still printable.
    void noticeCountsTheOrdersLeftOut_data()
    {
        QTest::addColumn<QString>("listStatus");
        // The printable codes must come first in each list and have a single row each, since the
        // last check compares the first rows with the first codes.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("printable");
        QTest::addColumn<QString>("notice");
        QTest::newRow("all printable")
            << QString() << QStringList({"O06", "O15"}) << 2 << QString();
        // O18 and O19 are unpaid, O25 has no lines.
        QTest::newRow("three left out")
            << QString() << QStringList({"O06", "O07", "O18", "O19", "O25"}) << 2
            << QStringLiteral("您勾选的5个订单中，有3个订单不满足打印条件，已自动帮您筛选去除掉。"
                              "仅待发货、已发货订单支持打印。");
        QTest::newRow("shipped since ticked")
            << QStringLiteral("10,21") << QStringList({"O06", "O15"}) << 2 << QString();
        // Three are ticked and two can be printed, so the notice names 3 and 1. O15 is not the one
        // left out, although its status is outside the filter.
        QTest::newRow("unpaid ticked in the list")
            << QStringLiteral("10,21") << QStringList({"O06", "O15", "O18"}) << 2
            << QStringLiteral("您勾选的3个订单中，有1个订单不满足打印条件，已自动帮您筛选去除掉。"
                              "仅待发货、已发货订单支持打印。");
    }
    void noticeCountsTheOrdersLeftOut()
    {
        QFETCH(QString, listStatus);
        QFETCH(QStringList, codes);
        QFETCH(int, printable);
        QFETCH(QString, notice);
        tranQueryCondition condition;
        condition.orderTotalStatus = listStatus;
        delete m_dialog.data();
        m_dialog = openDialog(false, codes, {PrintFixture::sender()}, condition);
        auto *bar = m_dialog->findChild<QWidget *>(QStringLiteral("widget"));
        auto *label = bar ? bar->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
        // An absent notice bar, an absent label and an empty text all count as no notice.
        QCOMPARE(label ? label->text() : QString(), notice);
        // This label counts the orders that remain, not the ones ticked.
        QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text(),
                 QStringLiteral("已选中%1个订单，当前进度").arg(printable));
        QCOMPARE(column(m_dialog, 1, printable), codes.mid(0, printable));
    }

    void ordersAndLinesGetTheirRows()
    {
        // O05 has three lines; O06 and O07 one each.
        open({"O05", "O06", "O07"});
        // Numbers go by order, not by row. O05 takes a header row and three line rows (0 to 3) and
        // shows its number on the header, so O06 is number 2 in row 4 and O07 number 3 in row 5.
        QCOMPARE(column(m_dialog, 0, 6), QStringList({"1", "", "", "", "2", "3"}));
        QCOMPARE(column(m_dialog, 1, 6), QStringList({"O05", "", "", "", "O06", "O07"}));
        QCOMPARE(column(m_dialog, 2, 6),
                 QStringList({"【多件商品】己", "己", "庚", "辛", "商品6", "商品7"}));
        // The header of a multi-line order carries no quantity; its lines do.
        const QStringList quantities = column(m_dialog, 3, 6);
        QVERIFY(quantities.at(0).isEmpty());
        // Row 1 is the first line of O05, row 4 the single row of O06.
        QVERIFY(!quantities.at(1).isEmpty() && !quantities.at(4).isEmpty());
        QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("msglabel"))->text(),
                 QStringLiteral("已选中3个订单，当前进度"));
    }

    void mergeShowsGroupsAndChecksEverythingAgain()
    {
        open({"O26", "O27", "O28", "O29"});
        auto *count = m_dialog->findChild<QLabel *>(QStringLiteral("mergeCountLabel"));
        QVERIFY(count->text().contains(QStringLiteral(">0</span>单")));
        // Unchecks O29 in the last row, so that the merge has a box to check again.
        clickBox(m_dialog, 3, 1);
        // The fourth entry of the cell's user data carries the state of the box: "checkbox0" is
        // unchecked, "checkbox1" checked.
        QCOMPARE(tableModel(m_dialog)->index(3, 1).data(Qt::UserRole).toStringList().value(3),
                 QStringLiteral("checkbox0"));
        merge()->click();
        // O28 and O29 move up behind O26, with which they share a receiver, and O27 drops to the
        // end.
        QCOMPARE(column(m_dialog, 1, 4), QStringList({"O26", "O28", "O29", "O27"}));
        // The group has one number, shown on its first row; O27 follows as number 2.
        QCOMPARE(column(m_dialog, 0, 4), QStringList({"1", "", "", "2"}));
        QVERIFY(count->text().contains(QStringLiteral(">2</span>单")));
        // All four rows are looked at because O29, unchecked before, now stands in row 2 instead
        // of row 3.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(tableModel(m_dialog)->index(row, 1).data(Qt::UserRole).toStringList().value(3),
                     QStringLiteral("checkbox1"));
        // Switching the merge off must bring back the original order of the rows, not leave the
        // grouped one.
        merge()->click();
        QCOMPARE(column(m_dialog, 1, 4), QStringList({"O26", "O27", "O28", "O29"}));
        QVERIFY(count->text().contains(QStringLiteral(">0</span>单")));
    }

    void senderDefaultFollowsTheMode_data()
    {
        QTest::addColumn<bool>("waybill");
        QTest::addColumn<int>("index");
        QTest::newRow("waybill takes the last 0 or 2") << true << 3;
        QTest::newRow("delivery list takes the last 1 or 2") << false << 2;
    }
    void senderDefaultFollowsTheMode()
    {
        QFETCH(bool, waybill);
        QFETCH(int, index);
        // The kinds by index are 1, 0, 2, 0. A waybill accepts indexes 1, 2 and 3 and takes the
        // last, 3; a delivery list accepts 0 and 2 and takes 2.
        open({"O06"},
             waybill,
             {senderWith("1", "一路"),
              senderWith("0", "二路"),
              senderWith("2", "三路"),
              senderWith("0", "四路")});
        QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"))->currentIndex(),
                 index);
    }

    void senderTextLeavesOutEmptyParts()
    {
        BusinessInfo_t bare = PrintFixture::sender();
        bare.invContact.clear();
        bare.telePhone.clear();
        open({"O06"}, false, {bare});
        auto *box = m_dialog->findChild<QComboBox *>(QStringLiteral("deliverBox"));
        // The cleared contact and mobile must take their separators with them: one comma is left,
        // between the address and the remaining number.
        QCOMPARE(box->currentText(), QStringLiteral("江苏南京玄武仓库路1号，025-1234"));
        // The tool tip repeats the whole text of the entry.
        QCOMPARE(box->toolTip(), box->currentText());
    }

    void templatesArePrefixedAndAMissingPrinterFallsBack()
    {
        PrintFixture::freshPrintDir(QTest::currentTestFunction());
        // Both stored names match nothing on offer, so each box has to fall back to its first
        // entry instead of standing empty.
        PrintViewUtils::writeDefaultPrintInfo(PrintWaybill, QStringLiteral("已拆除的打印机"));
        PrintViewUtils::writeDefaultOrderInfo(2, QStringLiteral("不存在的模板"));
        open({"O06"}, true);
        auto *printers = m_dialog->findChild<QComboBox *>(QStringLiteral("printBox"));
        QCOMPARE(printers->currentIndex(), 0);
        auto *templates = m_dialog->findChild<QComboBox *>(QStringLiteral("tmplateBox"));
        // The first 12 entries are the system templates; custom ones may follow, so the count is a
        // lower bound and the prefix depends on the index.
        QVERIFY(templates->count() >= 12);
        QCOMPARE(templates->currentIndex(), 0);
        for (int i = 0; i < templates->count(); ++i)
            QVERIFY(templates->itemText(i).startsWith(i < 12 ? QStringLiteral("系统-")
                                                             : QStringLiteral("自定义-")));
        // A choice other than the fallback index 0, so that finding it again after reopening
        // proves it was stored.
        templates->setCurrentIndex(2);
        m_dialog->close();
        QTRY_VERIFY(m_dialog.isNull());
        open({"O06"}, true);
        QCOMPARE(m_dialog->findChild<QComboBox *>(QStringLiteral("tmplateBox"))->currentIndex(), 2);
    }

    void progressShowsTheTruncatedPercentage()
    {
        open({"O06"});
        // 1 of 3 is 33.3 percent, shown without its fraction.
        m_dialog->setProgressValue(1, 3);
        QCOMPARE(progress(m_dialog), QStringLiteral("33%"));
        // A total of zero must give 0% and not reach a division.
        m_dialog->setProgressValue(0, 0);
        QCOMPARE(progress(m_dialog), QStringLiteral("0%"));
    }
};

TORAVI_TEST_CLASS(LpPrintDialogTest)
#include "LpPrintDialogTest.moc"
