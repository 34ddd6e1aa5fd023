/*
 * Checks the app centre's cards and placeholders as a user meets them: which links show, what text
 * appears, and what a click leads to. Most tests build a PluginOrder with the helper, put it in a
 * card, show it and then inspect or click labels found by object name. Opened pages are observed
 * through the addTabPage signal of the CommonMethod singleton, and grant dialogs by searching the
 * application's top-level windows.
 */
#include "tests/support/TestSupport.h"

#include "AppCenterMarket.h"
#include "app/CommonMethod.h"
#include "appcenter/AppItemWidget.h"
#include "appcenter/EmptyOrderWidget.h"
#include "appcenter/ServiceAuthorityAccountDlg.h"
#include "appcenter/commonApp.h"
#include "appcenter/itemOperateWidget.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives a complete order in which status, use address and app id vary. Tests that need another
// date, name or visit address overwrite that field afterwards.
PluginOrder order(int status, const QString &useUrl, const QString &appId)
{
    PluginOrder o;
    o.serverName = QStringLiteral("快递助手");
    o.companyName = QStringLiteral("云途科技");
    o.serverStatus = status;
    o.serverUseUrl = useUrl;
    o.serverVisitUrl = QStringLiteral("https://market.toravi.example/app/1");
    o.appId = appId;
    o.failureTime = QStringLiteral("2021-03-31 23:59:59");
    o.orderId = 42;
    return o;
}

// The search goes by object name, and callers use the result without a null check, so the names
// passed in must stay in step with those set in the card.
QLabel *label(AppItemWidget &card, const char *name)
{
    return card.findChild<QLabel *>(QLatin1String(name));
}

} // namespace

class AppCardTest : public QObject
{
    Q_OBJECT
private slots:
    // The grant dialog asks the server for the sub-accounts: the fake answers.
    void initTestCase() { appMarket(); }
    void linksFollowTheOrder_data();
    void linksFollowTheOrder();
    void expiryAndNamesAreShownAsTheServerSentThem_data();
    void expiryAndNamesAreShownAsTheServerSentThem();
    void renewOpensOnlyWebAddresses_data();
    void renewOpensOnlyWebAddresses();
    void authorizeOpensTheGrantDialogWhenEnabled_data();
    void authorizeOpensTheGrantDialogWhenEnabled();
    void disabledAddIconTakesThePressSilently();
    void placeholderLinkOpensTheMarketExceptForExpired_data();
    void placeholderLinkOpensTheMarketExceptForExpired();
};

void AppCardTest::linksFollowTheOrder_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("useUrl");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<bool>("hide");
    // Visible links in the order connect, renew, authorize, buy; then title and authorize enabled.
    QTest::addColumn<QString>("expected");
    // "0110 11" reads: renew and authorize visible, connect and buy hidden, title and authorize
    // enabled.
    QTest::newRow("in service") << 2 << "https://a"
                                << "7" << false << "0110 11";
    // Without a use address, connect joins the visible links and the title is disabled.
    QTest::newRow("in service, no use address") << 2 << ""
                                                << "7" << false << "1110 01";
    // Without an app id, authorize stays visible but is disabled, so the last digit alone changes
    // from the first row.
    QTest::newRow("in service, no app id") << 2 << "https://a"
                                           << "" << false << "0110 10";
    // An expired order shows buy alone. Authorize is hidden yet still enabled, since its enabled
    // state follows the app id and not the status.
    QTest::newRow("expired") << 3 << "https://a"
                             << "7" << false << "0001 01";
    QTest::newRow("operations hidden") << 2 << "https://a"
                                       << "7" << true << "0000 11";
    // Hiding the operations takes away renew and authorize, but connect remains for an order
    // without a use address.
    QTest::newRow("hidden, no use address") << 2 << ""
                                            << "7" << true << "1000 01";
}

void AppCardTest::linksFollowTheOrder()
{
    QFETCH(int, status);
    QFETCH(QString, useUrl);
    QFETCH(QString, appId);
    QFETCH(bool, hide);
    QFETCH(QString, expected);
    AppItemWidget card;
    card.setItemContent(order(status, useUrl, appId), hide);
    // A child widget does not count as visible until its window is shown, so without this the
    // first four digits would all be 0.
    card.show();
    QString got;
    // The order of these names fixes the meaning of the digits and must match the expected
    // strings.
    for (const char *name : {"label_connect", "label_renew", "label_authorize", "label_buy"})
        got += label(card, name)->isVisible() ? '1' : '0';
    got += ' ';
    got += label(card, "label_title")->isEnabled() ? '1' : '0';
    got += label(card, "label_authorize")->isEnabled() ? '1' : '0';
    QCOMPARE(got, expected);
    QCOMPARE(card.size(), QSize(228, 118));
}

void AppCardTest::expiryAndNamesAreShownAsTheServerSentThem_data()
{
    QTest::addColumn<QString>("failureTime");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("time");
    QTest::newRow("full date") << "2021-03-31 23:59:59"
                               << "快递助手"
                               << "2021/03/31到期";
    // At eight characters this date is shorter than the ten of a padded one. It must be neither
    // cut nor padded: "2021-3-1" becomes "2021/3/1".
    QTest::newRow("short date used whole") << "2021-3-1"
                                           << "快递助手"
                                           << "2021/3/1到期";
    // The name holds both tags and a "%1" marker; it has to come out unchanged, neither rendered
    // as rich text nor filled in as a placeholder.
    QTest::newRow("markup stays text") << "2021-03-31"
                                       << "<b>%1</b>"
                                       << "2021/03/31到期";
}

void AppCardTest::expiryAndNamesAreShownAsTheServerSentThem()
{
    QFETCH(QString, failureTime);
    QFETCH(QString, name);
    QFETCH(QString, time);
    PluginOrder o = order(2, "https://a", "7");
    o.failureTime = failureTime;
    o.serverName = name;
    AppItemWidget card;
    card.setItemContent(o, false);
    QCOMPARE(label(card, "label_time")->text(), time);
    QCOMPARE(label(card, "label_title")->text(), name);
    // Plain text format is what makes the label show tags literally; Qt's default would guess the
    // format from the content.
    QCOMPARE(label(card, "label_title")->textFormat(), Qt::PlainText);

    commonApp tile;
    // The added text makes the name too long for 85 pixels, so the tile must shorten it and end
    // with an ellipsis.
    tile.setAppContent(QString(), name + QStringLiteral("一个很长很长很长的应用名称"));
    QVERIFY(tile.nameLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(tile.nameLabel()->width() <= 85);
    QCOMPARE(tile.nameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(tile.size(), QSize(160, 52));
}

void AppCardTest::renewOpensOnlyWebAddresses_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("visitUrl");
    QTest::addColumn<bool>("opens");
    // Status 2 goes with renew and 3 with buy, because those are the links visible for each
    // status. The rows then vary the scheme: http and https open a page, file and javascript do
    // not.
    QTest::newRow("renew, https") << 2 << "label_renew"
                                  << "https://m.toravi.example/1" << true;
    QTest::newRow("buy, http") << 3 << "label_buy"
                               << "http://m.toravi.example/1" << true;
    QTest::newRow("renew, file") << 2 << "label_renew"
                                 << "file:///etc/passwd" << false;
    QTest::newRow("buy, script") << 3 << "label_buy"
                                 << "javascript:alert(1)" << false;
}

void AppCardTest::renewOpensOnlyWebAddresses()
{
    QFETCH(int, status);
    QFETCH(QString, link);
    QFETCH(QString, visitUrl);
    QFETCH(bool, opens);
    PluginOrder o = order(status, "https://a", "7");
    o.serverVisitUrl = visitUrl;
    AppItemWidget card;
    card.setItemContent(o, false);
    card.show();
    // The spy is created after the card is set up, so what it counts comes from the click.
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::mouseClick(label(card, link.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(tabs.size(), opens ? 1 : 0);
    if (opens) {
        QCOMPARE(tabs.first().at(0).value<pageType>(), PageWeb);
        // The address has to reach the tab exactly as the order carried it.
        QCOMPARE(tabs.first().at(1).toString(), visitUrl);
    }
}

void AppCardTest::authorizeOpensTheGrantDialogWhenEnabled_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("with an app id") << QStringLiteral("7") << 1;
    // The label is still visible in this case, but a disabled widget does not act on the click, so
    // no dialog appears.
    QTest::newRow("without one") << QString() << 0;
}

void AppCardTest::authorizeOpensTheGrantDialogWhenEnabled()
{
    QFETCH(QString, appId);
    QFETCH(int, dialogs);
    AppItemWidget card;
    card.setItemContent(order(2, "https://a", appId), false);
    card.show();
    QTest::mouseClick(label(card, "label_authorize"), Qt::LeftButton);
    QList<ServiceAuthorityAccountDlg *> open;
    // The test holds no pointer to the dialog, so it looks among the top-level windows. This
    // happens right after the click, which means the click must return while the dialog is still
    // open.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<ServiceAuthorityAccountDlg *>(window))
            open << dialog;
    }
    QCOMPARE(open.size(), dialogs);
    // Frees the dialogs so that the next row starts counting from none. They are collected first
    // and deleted afterwards, so the loop never meets a window destroyed along the way.
    qDeleteAll(open);
}

void AppCardTest::disabledAddIconTakesThePressSilently()
{
    QWidget parent;
    auto *holder = new itemOperateWidget(&parent);
    // The index 0 and the id "42" come back as arguments of operateBtnClicked, id first. The
    // holder is five pixels larger each way than the 228 by 118 card.
    holder->setContentWidget(new AppItemWidget, 0, QStringLiteral("42"));
    QCOMPARE(holder->size(), QSize(233, 123));
    parent.show();
    QSignalSpy pressed(holder, &itemOperateWidget::operateBtnClicked);
    // One spy covers both presses: the count must stay 0 while disabled and reach 1 after
    // enabling, so the first press may not be delivered late either.
    holder->setOperateBtnEnabled(false);
    QTest::mouseClick(holder->operateIcon(), Qt::LeftButton);
    QCOMPARE(pressed.size(), 0);
    holder->setOperateBtnEnabled(true);
    QTest::mouseClick(holder->operateIcon(), Qt::LeftButton);
    QCOMPARE(pressed.size(), 1);
    QCOMPARE(pressed.first().at(0).toString(), QStringLiteral("42"));
    QCOMPARE(pressed.first().at(1).toInt(), 0);
}

void AppCardTest::placeholderLinkOpensTheMarketExceptForExpired_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("link");
    QTest::newRow("no app in service") << 0 << true;
    // The one kind whose link is hidden; the others show it and open a tab.
    QTest::newRow("no expired app") << 1 << false;
    QTest::newRow("search without result") << 2 << true;
    QTest::newRow("home card") << 3 << true;
}

void AppCardTest::placeholderLinkOpensTheMarketExceptForExpired()
{
    QFETCH(int, kind);
    QFETCH(bool, link);
    EmptyOrderWidget empty(kind);
    empty.resize(600, 200);
    empty.show();
    // Visibility and clicks are checked once the window is really on screen, not merely asked to
    // show.
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    QCOMPARE(empty.link()->isVisible(), link);
    // A hidden link leaves nothing to click, so the row ends here.
    if (!link)
        return;
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QTest::mouseClick(empty.link(), Qt::LeftButton);
    QCOMPARE(tabs.size(), 1);
}

TORAVI_TEST_CLASS(AppCardTest)
#include "AppCardTest.moc"
