#include "ApiServerFixture.h"
#include "DeliveryFixture.h"
#include "LpLoginFixture.h"
#include "tests/support/ReturnKeyProbe.h"
#include "tests/support/TestSupport.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/lp/LpDeliverGoodsTipsWindow.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace DeliveryFixture;

namespace {
// The regular or the LP batch delivery over two paid orders, showing the fields of the way
// ("自己联系物流" or "无需物流"); the LP dialog in its batch editing, whose fields fill every row.
QWidget *openDelivery(bool lp, const QString &way)
{
    const QStringList codes = paidOrders(1, 2);
    if (codes.size() != 2)
        return nullptr;
    QWidget *dialog = nullptr;
    if (lp) {
        auto *window = new LpDeliverGoodsTipsWindow(QStringLiteral("LpDeliverGoodsTipsWindow"));
        bool all = false;
        QStringList checked = codes;
        if (window->setupUi(all, checked, tranQueryCondition())) {
            delete window;
            return nullptr;
        }
        window->show();
        if (!TestSupport::waitUntil([window] { return !window->isLoading(); }))
            qWarning("the LP delivery dialog did not load its orders");
        window->findChild<QRadioButton *>(QStringLiteral("autoEditBtn"))->click();
        dialog = window;
    } else {
        dialog = open(codes);
    }
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return dialog;
    const bool own = way == QStringLiteral("自己联系物流");
    const char *radio = lp ? (own ? "ownLogisticsBtn" : "noLogisticsBtn")
                           : (own ? "ownLogisticsRadio" : "noLogisticsRadio");
    dialog->findChild<QRadioButton *>(QLatin1String(radio))->click();
    const char *panel = own ? "ContactlogisticsWidget" : "LogisticWidget";
    TestSupport::waitUntil([&] {
        QWidget *fields = dialog->findChild<QWidget *>(QLatin1String(panel));
        return fields && fields->isVisible();
    });
    return dialog;
}

QRect inDialog(QWidget *dialog, QWidget *widget)
{
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}
} // namespace

// The one-line fields of the two batch delivery dialogs: Return ships nothing, a pasted column
// of names gives one name, and the deliverer's titles stand at their fields.
class DeliveryFieldsTest : public QObject
{
    Q_OBJECT

    QPointer<QWidget> m_dialog;

private slots:
    void initTestCase() { QVERIFY(LpLoginFixture::logInAsLpMerchant()); }
    void init() { downloadShop(); }
    void cleanup()
    {
        Question::resetSeam();
        TestSupport::clearToast();
        delete m_dialog.data();
    }

    void returnInAFieldShipsNothing_data()
    {
        QTest::addColumn<bool>("lp");
        QTest::addColumn<QString>("way");
        QTest::newRow("批量发货 自己联系物流") << false << QStringLiteral("自己联系物流");
        QTest::newRow("批量发货 无需物流") << false << QStringLiteral("无需物流");
        QTest::newRow("LP 批量发货 自己联系物流") << true << QStringLiteral("自己联系物流");
        QTest::newRow("LP 批量发货 无需物流") << true << QStringLiteral("无需物流");
    }
    void returnInAFieldShipsNothing()
    {
        QFETCH(bool, lp);
        QFETCH(QString, way);
        m_dialog = openDelivery(lp, way);
        QVERIFY(m_dialog);
        const QStringList sent = deliveryRequests();
        // Left to itself the dialog's default falls on a hidden send button of its forms, which
        // no Return can press. What the dialog's own rule guards: 发货 as the default, as a
        // dialog draws its main button, still takes no Return typed in a field.
        button(m_dialog, "saveBtn")->setDefault(true);
        QCOMPARE(ReturnKeyProbe::pressInEveryField(m_dialog), QStringList());
        QCOMPARE(deliveryRequests(), sent);
    }

    void pastedNamesGiveTheFirst_data()
    {
        QTest::addColumn<bool>("lp");
        QTest::newRow("批量发货") << false;
        QTest::newRow("LP 批量发货") << true;
    }
    void pastedNamesGiveTheFirst()
    {
        QFETCH(bool, lp);
        m_dialog = openDelivery(lp, QStringLiteral("无需物流"));
        QVERIFY(m_dialog);
        auto *name = m_dialog->findChild<QLineEdit *>(QStringLiteral("deliverymanEdit"));
        QVERIFY(name && name->isVisible());
        const QString pasted = QStringLiteral("张三\n李四\n");
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->setText(pasted);
        QVERIFY(QTest::qWaitFor([&] { return clipboard->text() == pasted; }));
        name->setFocus();
        TestSupport::clearToast();
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QStringLiteral("张三"));
        QCOMPARE(TestSupport::shownToastText(), QStringLiteral("只粘贴了第一行"));
    }

    // As in the LP dialog: each title of the deliverer's row right before its field.
    void delivererTitlesStandAtTheirFields()
    {
        m_dialog = openDelivery(false, QStringLiteral("无需物流"));
        QVERIFY(m_dialog);
        auto *row = m_dialog->findChild<QWidget *>(QStringLiteral("LogisticWidget"));
        QVERIFY(row && row->isVisible());
        const QList<QPair<const char *, const char *>> pairs {{"label_2", "deliverymanEdit"},
                                                              {"label_3", "numberEdit"}};
        for (const auto &pair : pairs) {
            auto *title = row->findChild<QLabel *>(QLatin1String(pair.first));
            auto *field = row->findChild<QLineEdit *>(QLatin1String(pair.second));
            QVERIFY(title && field);
            const int textEnd = inDialog(m_dialog, title).x()
                + title->fontMetrics().horizontalAdvance(title->text());
            const int gap = inDialog(m_dialog, field).x() - textEnd;
            QVERIFY2(gap >= 0 && gap <= 12,
                     qPrintable(QStringLiteral("%1: %2 px between its text and its field")
                                    .arg(title->text())
                                    .arg(gap)));
        }
        QCOMPARE(row->findChild<QLabel *>(QStringLiteral("label_2"))->text(),
                 QStringLiteral("送货人："));
    }
};

TORAVI_TEST_CLASS(DeliveryFieldsTest)
#include "DeliveryFieldsTest.moc"
