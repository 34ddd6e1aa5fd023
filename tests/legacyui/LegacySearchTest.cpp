#include "BarsFixture.h"
#include "app/CommonMethod.h"
#include "app/StorUsedHisData.h"
#include "homepage/UseHisWidget.h"
#include "legacyui/frame/FloatingSearch.h"
#include "legacyui/frame/SearchLineEdit.h"
#include "mainframe/PluginSet.h"
#include "net/Url.h"
#include "tests/support/TestSupport.h"
#include "widgets/QCusToolTip.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

QByteArray menuReply(const QStringList &names)
{
    QJsonArray menus;
    for (int i = 0; i < names.size(); ++i)
        menus.append(QJsonObject {
            {QStringLiteral("id"), QStringLiteral("ls%1").arg(i)},
            {QStringLiteral("menuName"), names.at(i)},
            {QStringLiteral("url"), QStringLiteral("https://mer.toravi.example/ls%1").arg(i)}});
    const QJsonObject body {
        {QStringLiteral("getUserMenu"), QJsonObject {{QStringLiteral("menuJsonData"), menus}}}};
    return QJsonDocument(QJsonObject {{QStringLiteral("vm_responseContent"),
                                       QJsonObject {{QStringLiteral("vm_body"), body}}}})
        .toJson();
}

int searchRows(const QString &key)
{
    return StorUsedHisData::getInstance()->getItemNum(
        QStringLiteral("itemName"), key, QStringLiteral("searchKeyHisInfo"));
}

// A box in a row of the given width, as the tool row holds it.
struct Row
{
    explicit Row(int width = 907, bool homeSearch = true)
    {
        parent.setGeometry(200, 100, width, 38);
        edit = new SearchLineEdit(&parent);
        edit->setGeometry(40, 10, qMin(600, width - 50), 16);
        if (homeSearch)
            edit->setProperty("homePageSearch", QStringLiteral("hps"));
        parent.show();
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < edit->resultList()->count(); ++i)
            out << edit->resultList()->item(i)->text();
        return out;
    }
    QWidget parent;
    SearchLineEdit *edit = nullptr;
};

} // namespace

class LegacySearchTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void resultsFillAPopupSizedToTheRows_data();
    void resultsFillAPopupSizedToTheRows();
    void narrowParentGetsAMinimumWidth();
    void arrowsWrapAroundTheRows();
    void returnRecordsTheKeyAndOpensTheSelectedRow();
    void returnOnAnEmptyBoxStoresNothing();
    void emptiedBoxOpensNoHiddenRow();
    void historyShowsOnlyOnTheMarkedEmptyBox();
    void historyKeyFillsTheBoxAndListsItsResults();
    void historyClosesOnAPressOutsideAndWarnsBesideIt();
    void panelEndsItsSearchOnAChosenResult();
};

void LegacySearchTest::initTestCase()
{
    barsTestStart();
    qRegisterMetaType<pageType>();
    QStringList names {QStringLiteral("商品管理"), QStringLiteral("发布商品")};
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("b菜单%1").arg(i);
    PluginSet::getInstance()->onReceiveCommonData(menuReply(names));
}

void LegacySearchTest::init()
{
    useBarsAccount(barsAccount());
    StorUsedHisData::getInstance()->clearData();
}

void LegacySearchTest::resultsFillAPopupSizedToTheRows_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("no match: the service market row") << "zzz"
                                                      << "到服务市场搜索 'zzz'" << 1;
    QTest::newRow("initials") << "spgl"
                              << "商品管理" << 2;
    QTest::newRow("nine matches and the market") << "b"
                                                 << "发布商品" << 10;
}

void LegacySearchTest::resultsFillAPopupSizedToTheRows()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(int, count);
    Row row;
    QTest::keyClicks(row.edit, typed);
    const QStringList rows = row.rows();
    QCOMPARE(rows.size(), count);
    QCOMPARE(rows.first(), first);
    QCOMPARE(rows.last(), QStringLiteral("到服务市场搜索 '%1'").arg(typed));
    QCOMPARE(row.edit->getSelectedIndex(), 0);
    QCOMPARE(row.edit->resultPopup()->height(), 32 * count + 18);
    QCOMPARE(row.edit->resultPopup()->width(), 907 + 12);
    QCOMPARE(row.edit->resultPopup()->pos(),
             row.edit->mapToGlobal(QPoint(-32, row.edit->height())));
    QCOMPARE(row.edit->resultList()->geometry(),
             QRect(QPoint(0, 0), row.edit->resultPopup()->size()));
    row.edit->clear();
    QCOMPARE(row.edit->resultPopup()->size(), QSize(1, 1));
}

void LegacySearchTest::narrowParentGetsAMinimumWidth()
{
    Row row(280);
    QTest::keyClicks(row.edit, QStringLiteral("b"));
    QCOMPARE(row.edit->resultPopup()->width(), 300);
    QCOMPARE(row.edit->resultPopup()->pos(),
             row.edit->mapToGlobal(QPoint(-32, row.edit->height() - 6)));
}

void LegacySearchTest::arrowsWrapAroundTheRows()
{
    Row row;
    QTest::keyClicks(row.edit, QStringLiteral("zzz"));
    QTest::keyClick(row.edit, Qt::Key_Down);
    QTest::keyClick(row.edit, Qt::Key_Up);
    QCOMPARE(row.edit->getSelectedIndex(), 0);
    row.edit->clear();
    QTest::keyClicks(row.edit, QStringLiteral("spgl"));
    QTest::keyClick(row.edit, Qt::Key_Up);
    QCOMPARE(row.edit->getSelectedIndex(), 1);
    QTest::keyClick(row.edit, Qt::Key_Down);
    QCOMPARE(row.edit->getSelectedIndex(), 0);
    QTest::keyClick(row.edit, Qt::Key_Down);
    QCOMPARE(row.edit->getSelectedIndex(), 1);
    QTest::keyClick(row.edit, Qt::Key_Down);
    QCOMPARE(row.edit->getSelectedIndex(), 0);
    QCOMPARE(row.edit->resultList()->selectedItems().size(), 1);
}

void LegacySearchTest::returnRecordsTheKeyAndOpensTheSelectedRow()
{
    Row row;
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy selected(row.edit, &SearchLineEdit::resultSelected);
    QTest::keyClicks(row.edit, QStringLiteral("zzz"));
    QTest::keyClick(row.edit, Qt::Key_Return);
    // The only row, selected when the list was filled: the service market search.
    QCOMPARE(selected.count(), 1);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.first().at(1).toString(), Url::serviceMarket());
    QVERIFY(row.edit->text().isEmpty());
    QCOMPARE(row.edit->resultPopup()->size(), QSize(1, 1));
    QCOMPARE(searchRows(QStringLiteral("zzz")), 1);

    // A press on a row opens it at once.
    QTest::keyClicks(row.edit, QStringLiteral("spgl"));
    emit row.edit->resultList()->itemPressed(row.edit->resultList()->item(0));
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.last().at(1).toString(), QStringLiteral("https://mer.toravi.example/ls0"));
    QCOMPARE(searchRows(QStringLiteral("spgl")), 0);
}

void LegacySearchTest::returnOnAnEmptyBoxStoresNothing()
{
    Row row;
    QTest::keyClick(row.edit, Qt::Key_Return);
    QTest::keyClicks(row.edit, QStringLiteral("spgl"));
    row.edit->clear();
    QTest::keyClick(row.edit, Qt::Key_Return);
    QCOMPARE(searchRows(QString()), 0);
}

void LegacySearchTest::emptiedBoxOpensNoHiddenRow()
{
    Row row(907, false);
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy selected(row.edit, &SearchLineEdit::resultSelected);
    QTest::keyClicks(row.edit, QStringLiteral("spgl"));
    QVERIFY(row.edit->resultList()->count() >= 2);
    // Emptied by the keyboard, as the merchant does.
    QTest::keyClick(row.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(row.edit, Qt::Key_Backspace);
    QVERIFY(row.edit->text().isEmpty());
    QCOMPARE(row.edit->resultPopup()->size(), QSize(1, 1));
    QCOMPARE(row.edit->getSelectedIndex(), -1);
    QTest::keyClick(row.edit, Qt::Key_Down);
    QTest::keyClick(row.edit, Qt::Key_Return);
    QCOMPARE(selected.count(), 0);
    QCOMPARE(tabs.count(), 0);
}

void LegacySearchTest::historyShowsOnlyOnTheMarkedEmptyBox()
{
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("订单"));
    Row plain(907, false);
    QTest::mouseClick(plain.edit, Qt::LeftButton);
    QVERIFY(!plain.edit->historyPopup());
    // The floating bar's panel carries no mark either.
    FloatingSearch panel;
    panel.show();
    auto *panelEdit = panel.findChild<SearchLineEdit *>(QStringLiteral("floatlineEdit"));
    QTest::mouseClick(panelEdit, Qt::LeftButton);
    QVERIFY(!panelEdit->historyPopup());

    Row marked;
    QTest::mouseClick(marked.edit, Qt::LeftButton);
    UseHisWidget *popup = marked.edit->historyPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->parentWidget());
    QCOMPARE(popup->pos(), marked.edit->mapToGlobal(QPoint(-48, marked.edit->height())));
    QCOMPARE(popup->width(), 907 + 16);
    QCOMPARE(popup->keyButtons().size(), 1);
    QCOMPARE(popup->keyButtons().first()->text(), QStringLiteral("订单"));
    // Typing closes it.
    QTest::keyClicks(marked.edit, QStringLiteral("s"));
    QVERIFY(!marked.edit->historyPopup());

    // An empty history builds the pop-up but keeps it hidden.
    StorUsedHisData::getInstance()->clearData();
    Row empty;
    QTest::mouseClick(empty.edit, Qt::LeftButton);
    QVERIFY(empty.edit->historyPopup());
    QVERIFY(!empty.edit->historyPopup()->isVisible());
}

void LegacySearchTest::historyKeyFillsTheBoxAndListsItsResults()
{
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("spgl"));
    Row row;
    QTest::mouseClick(row.edit, Qt::LeftButton);
    QPointer<UseHisWidget> popup = row.edit->historyPopup();
    QVERIFY(popup);
    QCOMPARE(popup->keyButtons().size(), 1);
    popup->keyButtons().first()->click();
    QCOMPARE(row.edit->text(), QStringLiteral("spgl"));
    QVERIFY(!row.edit->historyPopup());
    QTRY_VERIFY(!popup);
    QCOMPARE(row.rows().first(), QStringLiteral("商品管理"));
    QCOMPARE(row.edit->resultPopup()->height(), 2 * 32 + 18);
}

void LegacySearchTest::historyClosesOnAPressOutsideAndWarnsBesideIt()
{
    StorUsedHisData::getInstance()->addSearchKey(QStringLiteral("外部"));
    Row row;
    row.edit->clearFocus();
    row.edit->initHisWidget();
    UseHisWidget *popup = row.edit->historyPopup();
    QVERIFY(popup);
    row.edit->hidePopWidget(popup->mapToGlobal(QPoint(20, 20)));
    QVERIFY(row.edit->historyPopup());
    emit popup->warningHint();
    QCusToolTip *toast = QCusToolTip::getInstance();
    QTRY_VERIFY(toast->isVisible());
    QVERIFY(popup->geometry().intersects(toast->geometry()));
    row.edit->hidePopWidget(popup->mapToGlobal(QPoint(-50, -50)));
    QVERIFY(!row.edit->historyPopup());
    QCOMPARE(row.edit->resultPopup()->size(), QSize(1, 1));
}

void LegacySearchTest::panelEndsItsSearchOnAChosenResult()
{
    FloatingSearch panel;
    panel.show();
    auto *edit = panel.findChild<SearchLineEdit *>(QStringLiteral("floatlineEdit"));
    QSignalSpy finished(&panel, &FloatingSearch::searchFinished);
    QTest::keyClicks(edit, QStringLiteral("spgl"));
    QCOMPARE(edit->resultList()->count(), 2);
    emit edit->resultList()->itemPressed(edit->resultList()->item(1));
    QCOMPARE(finished.count(), 1);
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(edit->resultPopup()->size(), QSize(1, 1));
}

TORAVI_TEST_CLASS(LegacySearchTest)
#include "LegacySearchTest.moc"
