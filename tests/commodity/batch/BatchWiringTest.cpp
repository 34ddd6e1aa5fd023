/*
 * Drives two batch dialogs and checks what they leave in signals, slots and the database. The
 * first test opens its dialog through the window manager and answers it from a timer; the second
 * keeps its own dialog open while a save of a different product completes. Both start from cleared
 * tables, after one login for the whole class.
 */
#include "BatchFixture.h"
#include "commodity/batch/CMBusinessTittleTipsWindow.h"
#include "commodity/batch/CMSaleStatusTipsWindow.h"
#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/kit/GoodsPageState.h"
#include "services/WindowManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

using namespace BatchFixture;
using namespace GoodsStoreFixture;

Q_DECLARE_METATYPE(QList<mainCommidityStr>)

// Stands in for the goods manager's controller.
class ItemsReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QList<mainCommidityStr>> received;
public slots:
    void onItemsChanged(QList<mainCommidityStr> items) { received.append(items); }
};

class BatchWiringTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Queued connections can only carry argument types registered at run time, so this comes
        // before the tests.
        qRegisterMetaType<QList<mainCommidityStr>>();
        login();
    }
    void init() { clearTables(); }

    void registryOpenerRunsTheDialogAndReportsToTheReceiver()
    {
        GoodsPageState::getInstance()->setNavigationIndex(1);
        insertProduct("A", {{"saleStatus", "1"}});
        ItemsReceiver receiver;
        // Queued before the opener runs: the checks follow the opener directly, so the clicks must
        // come from an event loop running inside it.
        QTimer::singleShot(0, [] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<CMSaleStatusTipsWindow *>(top)) {
                    clickText(dialog, QStringLiteral("放入仓库"));
                    button(dialog, "saveBtn")->click();
                }
            }
        });
        WindowManager::getInstance()->openCommoditySaleStatusTipsWindow(
            &receiver, products({"A"}), 0);
        QCOMPARE(receiver.received.size(), 1);
        QCOMPARE(receiver.received.first().first().saleStatus, QStringLiteral("2"));
        QCOMPARE(mainValue("A", "saleStatus"), QStringLiteral("2"));
    }

    void anotherSaveDoesNotMoveAnOpenDialog()
    {
        insertProduct("A", {{"cmTitle", "衬衫"}});
        insertProduct("B", {{"cmTitle", "外套"}});
        auto *dialog
            = new CMBusinessTittleTipsWindow(QStringLiteral("CommodityBusinessTittleTipsWindow"));
        // Turns null if the dialog deletes itself, so the check below fails instead of touching a
        // freed object.
        QPointer<CMBusinessTittleTipsWindow> guard(dialog);
        dialog->setTableWidgetText(products({"A"}));
        QSignalSpy reports(dialog, &CMTextBatchTipsWindow::sendUpdateDate);
        dialog->show();
        // Created before the save, so the signal cannot be missed.
        QSignalSpy saved(CMSaveLocalDate::getInstance(), &CMSaveLocalDate::savedNum);
        CMSaveLocalDate::getInstance()->saveMainProductDate({"B"}, {{"新外套"}}, {"cmTitle"});
        QVERIFY(saved.wait(5000));
        // Gives late reactions to the save time to show before their absence is checked.
        QTest::qWait(100);
        QVERIFY(guard);
        QVERIFY(guard->isVisible());
        QCOMPARE(reports.count(), 0);
        delete dialog;
    }
};

TORAVI_TEST_CLASS(BatchWiringTest)
#include "BatchWiringTest.moc"
