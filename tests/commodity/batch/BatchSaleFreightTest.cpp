#include "BatchFixture.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/batch/CMTemplateTipsWindow.h"
#include "commodity/data/goodsApi.h"
#include "commodity/kit/CMTableView.h"
#include "commodity/kit/QNoKeyPressDateTimeEdit.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "tests/support/TestSupport.h"
#include "widgets/pickers/QCustomCalendarWidget.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

Q_DECLARE_METATYPE(QList<mainCommidityStr>)

namespace {
QJsonObject templates()
{
    return QJsonObject {
        {"returnFlag", "Y"},
        {"params",
         QJsonArray {QJsonObject {{"templateid", "FT001"}, {"templatename", "包邮"}},
                     QJsonObject {{"templateid", "FT002"}, {"templatename", "满99包邮"}}}}};
}

QJsonObject rules(const QString &type, int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject {{"valuationtype", type},
                                 {"totetype", "快递"},
                                 {"specificarea", QStringLiteral("区域%1").arg(i)},
                                 {"firstweight", "1"},
                                 {"firstweightfare", "5"},
                                 {"continuedweight", "1"},
                                 {"continuedweightfare", "2"},
                                 {"firstItem", "1"}});
    return QJsonObject {{"returnFlag", "Y"}, {"params", list}};
}

QTableWidget *ruleTable(QWidget *dialog)
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("freighttemplateTable"));
}
} // namespace

class BatchSaleFreightTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qRegisterMetaType<QList<mainCommidityStr>>();
        login();
    }
    void init() { clearTables(); }

    void statusTexts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("timed") << "0"
                               << "设定2027-01-05";
        QTest::newRow("now") << "1"
                             << "立即";
        QTest::newRow("warehouse 3") << "3"
                                     << "放入仓库";
        QTest::newRow("unknown") << "9"
                                 << "";
    }
    void statusTexts()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        mainCommidityStr product;
        product.saleStatus = status;
        product.effectiveDate = QStringLiteral("2027-01-05");
        QCOMPARE(CMSaleStatusTipsWindow::statusText(product), text);
    }

    void timedListingIsOffOnTheOnSaleList()
    {
        CommodityManagerCore::getInstance()->navigationIndex = 0;
        auto *dialog = new CMSaleStatusTipsWindow(QStringLiteral("CommoditySaleStatusTipsWindow"));
        dialog->setTableWidgetData({});
        QVERIFY(byText<QRadioButton>(dialog, QStringLiteral("立即上架"))->isChecked());
        QVERIFY(!byText<QRadioButton>(dialog, QStringLiteral("定时上架："))->isEnabled());
        QVERIFY(!dialog->findChild<QNoKeyPressDateTimeEdit *>()->isEnabled());
        delete dialog;
    }

    void timedListingSavesStatusZeroAndTheConfirmedDate()
    {
        CommodityManagerCore::getInstance()->navigationIndex = 1;
        insertProduct("A", {{"saleStatus", "2"}});
        insertProduct("B", {{"saleStatus", "1"}});
        auto *dialog = new CMSaleStatusTipsWindow(QStringLiteral("CommoditySaleStatusTipsWindow"));
        QPointer<CMSaleStatusTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products({"A", "B"}));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        auto *edit = dialog->findChild<QNoKeyPressDateTimeEdit *>();
        const QDate today = QDate::currentDate();
        QCOMPARE(edit->date(), today.addDays(1));
        QCOMPARE(edit->minimumDate(), today.addDays(1));
        QCOMPARE(edit->maximumDate(), today.addDays(365));
        auto *calendar = dialog->findChild<QCustomCalendarWidget *>();
        calendar->setSelectedDate(today.addDays(9));
        emit calendar->clicked(today.addDays(9));
        QCOMPARE(edit->date(), today.addDays(1));
        emit calendar->signalSetCalendarTime(today.addDays(9));
        QCOMPARE(edit->date(), today.addDays(9));
        const QString date = today.addDays(9).toString(QStringLiteral("yyyy-MM-dd"));

        dialog->show();
        clickText(dialog, QStringLiteral("定时上架："));
        button(dialog, "previewBtn")->click();
        QCOMPARE(dialog->findChild<CMTableView *>()->getModifyValueDataLst().first(),
                 QStringList {QStringLiteral("设定") + date});
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        for (const char *code : {"A", "B"}) {
            QCOMPARE(mainValue(code, "saleStatus"), QStringLiteral("0"));
            QCOMPARE(mainValue(code, "effectiveDate"), date);
        }
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().at(1).saleStatus,
                 QStringLiteral("0"));
    }

    void templatesRulesAndSave()
    {
        QStringList codes;
        for (int i = 0; i < 23; ++i) {
            codes.append(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')));
            insertProduct(codes.last(), {{"freightTemplateName", "旧模板"}});
        }
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products(codes));
        QSignalSpy reports(dialog, &CMBatchSaveTipsWindow::sendUpdateDate);
        dialog->show();
        goodsApi *api = goodsApi::getInstance();
        // Rules before the list was asked for, or a list nobody waits for, are not ours.
        emit api->dataReady(goodsApi::OpRegionalFreight, 0, rules("1", 2), -1);
        emit api->dataReady(goodsApi::OpSearchFreight, 0, templates(), -1);
        auto *box = dialog->findChild<QComboBox *>();
        QTRY_COMPARE(box->count(), 2);
        QVERIFY(!ruleTable(dialog));
        emit api->dataReady(goodsApi::OpSearchFreight, 0, templates(), -1);
        QTest::qWait(50);
        QCOMPARE(box->count(), 2);

        emit api->dataReady(goodsApi::OpRegionalFreight, 0, rules("1", 2), -1);
        QTRY_VERIFY(ruleTable(dialog));
        QCOMPARE(ruleTable(dialog)->height(), 122);
        QCOMPARE(ruleTable(dialog)->horizontalHeaderItem(2)->text(), QStringLiteral("首重(kg)"));
        QCOMPARE(ruleTable(dialog)->item(1, 1)->text(), QStringLiteral("区域1"));

        box->setCurrentIndex(1);
        emit api->dataReady(goodsApi::OpRegionalFreight, 0, rules("0", 5), -1);
        QTRY_COMPARE(ruleTable(dialog)->height(), 202);
        QCOMPARE(
            dialog->findChildren<QTableWidget *>(QStringLiteral("freighttemplateTable")).size(), 1);
        QCOMPARE(ruleTable(dialog)->horizontalHeaderItem(2)->text(), QStringLiteral("首件(个)"));

        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(count("mainProductInfo", "freightTemplateId = 'FT002' AND isModified = '1'"), 23);
        QCOMPARE(mainValue("F22", "freightTemplateName"), QStringLiteral("满99包邮"));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.first().first().value<QList<mainCommidityStr>>().size(), 23);
    }

    void typedTextThatNamesNoTemplateSavesNothing()
    {
        insertProduct("F1", {{"freightTemplateName", "旧模板"}, {"isModified", "0"}});
        auto *dialog = new CMTemplateTipsWindow(QStringLiteral("CommodityTmplateTipsWindow"));
        QPointer<CMTemplateTipsWindow> guard(dialog);
        dialog->setTableWidgetData(products({"F1"}));
        dialog->show();
        emit goodsApi::getInstance()->dataReady(goodsApi::OpSearchFreight, 0, templates(), -1);
        auto *box = dialog->findChild<QComboBox *>();
        QTRY_COMPARE(box->count(), 2);
        box->setEditText(QStringLiteral("不存在"));
        button(dialog, "previewBtn")->click();
        QVERIFY(dialog->findChild<CMTableView *>()->getModifyValueDataLst().isEmpty());
        button(dialog, "saveBtn")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 10000);
        QCOMPARE(mainValue("F1", "isModified"), QStringLiteral("0"));
    }
};

TORAVI_TEST_CLASS(BatchSaleFreightTest)
#include "BatchSaleFreightTest.moc"
