/*
 * Drives the function bar in a real, shown window by moving the pointer, sending enter and leave
 * events and emitting the signals its menus and services would emit. Each case gets a new host and
 * bar from init(), with the unread file removed beforehand. The manager core, the toast, the goods
 * API and the export service are shared by all cases, so a case that changes them sets up its own
 * starting state. Opening the batch title editor is replaced by a counter for the whole class.
 */
#include "ManagerFixture.h"
#include "commodity/data/goodsApi.h"
#include "commodity/importexport/CommodityExport.h"
#include "commodity/importexport/CommodityImportWindow.h"
#include "commodity/kit/GoodsPageHooks.h"
#include "commodity/manager/CommodityManagerCommodityTableModel.h"
#include "commodity/manager/CommodityManagerCommodityTableView.h"
#include "commodity/manager/CommodityManagerCore.h"
#include "commodity/manager/CommodityManagerFunctionButton.h"
#include "commodity/manager/CommodityManagerFunctionWidget.h"
#include "tests/support/TestSupport.h"
#include "widgets/QCusToolTip.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {
// Counts the calls of the opener set in initTestCase(). It sits at file scope so that the lambda
// needs no capture; a case sets it to 0 before counting.
int g_batchOpened = 0;

// The cases move the pointer and send the crossings themselves. The window system's own
// crossings for those moves come later, under load after the case has gone on, and would open
// or close a menu behind its back; they are dropped while a case runs.
class WindowCrossingsDropped : public QObject
{
protected:
    // Installed on the application, so it sees the events of every object. Native crossings arrive
    // at the QWindow first, and stopping them there keeps Qt from turning them into widget events.
    // Events sent with sendEvent() are not spontaneous and pass, as do key and mouse button
    // events.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWindowType() || !event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

// The function bar: its hover menus, unread marks and the checked-product guard.
class ManagerFunctionBarTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> host;
    // Owned by host as its parent: valid from init() until cleanup() resets host.
    CommodityManagerFunctionWidget *bar = nullptr;
    WindowCrossingsDropped crossingsDropped;

    CommodityManagerFunctionButton *button(const char *name)
    {
        return bar->button(QLatin1String(name));
    }

    // The pointer moves before the event goes out, so a handler that asks for the cursor position
    // already finds it over the widget. sendEvent() returns after the handler has run, which lets
    // the cases check the menu at once.
    static void enter(QWidget *widget)
    {
        QCursor::setPos(widget->mapToGlobal(widget->rect().center()));
        QEvent event(QEvent::Enter);
        QApplication::sendEvent(widget, &event);
    }

    // The target point decides the outcome: a point inside the open menu keeps it open, any other
    // closes it.
    static void leaveTo(QWidget *widget, const QPoint &global)
    {
        QCursor::setPos(global);
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    // A global point 30 right of and 20 below the menu's top left corner. It depends on the menu's
    // current position, so take it after the menu was opened.
    QPoint inside(QWidget *menu) { return menu->mapToGlobal(QPoint(30, 20)); }

private slots:
    void initTestCase()
    {
        QVERIFY(ManagerFixture::ready());
        GoodsPageHooks::setBatchOpener(
            GoodsPageHooks::BatchTitle,
            [](QObject *, const QList<mainCommidityStr> &) { ++g_batchOpened; });
    }

    // The hook outlives this class, so the counting opener is taken out again.
    void cleanupTestCase() { GoodsPageHooks::setBatchOpener(GoodsPageHooks::BatchTitle, nullptr); }

    void init()
    {
        // A bar reads the stored unread marks when it is built, so the file has to go before the
        // new bar is made, or marks of an earlier case would show.
        QFile::remove(CommodityManagerFunctionWidget::unreadFile());
        qApp->installEventFilter(&crossingsDropped);
        host = std::make_unique<QWidget>();
        host->resize(1300, 100);
        host->move(0, 0);
        bar = new CommodityManagerFunctionWidget(host.get());
        host->show();
        // The cases compare global positions and visibility, which need the window to be on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    void cleanup()
    {
        // The filter stays in place until the window is gone, so crossings caused by its closing
        // are dropped too.
        host.reset();
        qApp->removeEventFilter(&crossingsDropped);
    }

    void downloadMenuFollowsTheMouse()
    {
        CommodityManagerMenu *menu = bar->menu(CommodityManagerFunctionWidget::DownloadMenu);
        enter(button("functionButton_download"));
        QVERIFY(menu->isVisible());
        // The menu starts 9 pixels left of its button: a button at global x 200 puts it at 191.
        QCOMPARE(menu->pos().x(), button("functionButton_download")->mapToGlobal(QPoint()).x() - 9);
        // Into the menu: it stays, the button shows its open look.
        leaveTo(button("functionButton_download"), inside(menu));
        QVERIFY(menu->isVisible());
        QVERIFY(button("functionButton_download")->upArrow());
        // Stands for the pointer leaving the menu; the signal is emitted by hand because the real
        // crossings are filtered out.
        emit menu->moveOut();
        QVERIFY(!menu->isVisible());
        QVERIFY(!button("functionButton_download")->upArrow());
        // Anywhere else: closed at once.
        enter(button("functionButton_download"));
        // The host is 100 high at the top of the screen, so y 600 lies far below the bar.
        leaveTo(button("functionButton_download"), QPoint(5, 600));
        QVERIFY(!menu->isVisible());
        // A hidden menu never has the mouse.
        QCursor::setPos(inside(menu));
        // The pointer is within the place where the menu last stood, so position alone would say
        // yes; visibility has to count as well.
        QVERIFY(!menu->mouseIsIn());
    }

    void batchMenusOpenTheirChildren()
    {
        CommodityManagerMenu *batch = bar->menu(CommodityManagerFunctionWidget::BatchMenu);
        CommodityManagerMenu *item = bar->menu(CommodityManagerFunctionWidget::ItemMenu);
        CommodityManagerMenu *store = bar->menu(CommodityManagerFunctionWidget::StoreMenu);
        enter(button("functionButton_batchedit"));
        QVERIFY(batch->isVisible());
        emit batch->hovered(bar->action(QStringLiteral("商品信息")));
        QVERIFY(item->isVisible());
        // The child menu overlaps its parent by 5 pixels and sits 4 lower: a batch menu at (100,
        // 40) that is 120 wide puts it at (215, 44).
        QCOMPARE(item->pos(), QPoint(batch->x() + batch->width() - 5, batch->y() + 4));
        // Hovering another entry swaps the children: the item menu closes as the logistics menu
        // opens.
        emit batch->hovered(bar->action(QStringLiteral("物流仓库")));
        QVERIFY(!item->isVisible());
        QVERIFY(store->isVisible());
        // Leaving the logistics menu back into the batch menu closes it only.
        QCursor::setPos(inside(batch));
        emit store->moveOut();
        QVERIFY(!store->isVisible());
        QVERIFY(batch->isVisible());
        // "新增商品" closes every menu.
        enter(button("functionButton_add"));
        QVERIFY(!batch->isVisible());
    }

    void importEntryClosesItsMenu()
    {
        CommodityManagerMenu *menu = bar->menu(CommodityManagerFunctionWidget::ImportMenu);
        enter(button("functionButton_import"));
        QVERIFY(menu->isVisible());
        leaveTo(button("functionButton_import"), inside(menu));
        QVERIFY(menu->isVisible());
        bar->action(QStringLiteral("导入商品"))->trigger();
        QVERIFY(!menu->isVisible());
        QVERIFY(!button("functionButton_import")->upArrow());
        QWidget *opened = nullptr;
        // The action does not hand back the window it opens, so it is looked up among the
        // top-level widgets. Hidden ones are passed over.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<CommodityImportWindow *>(window) && window->isVisible())
                opened = window;
        }
        QVERIFY(opened);
        opened->close();
    }

    void aStoppedDownloadIsToldAtTheDownloadButton()
    {
        QCusToolTip *tip = QCusToolTip::getInstance();
        // The toast is shared, so it is hidden first; otherwise one left by an earlier case would
        // pass the check below.
        tip->hide();
        emit goodsApi::getInstance()->downloadStopped(goodsApi::StopPageFailed);
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("msgLabel"))->text(),
                 QStringLiteral("商品下载未完成，将在下次启动或点击“下载商品”时继续"));
        // Near the button that goes on with it.
        QWidget *download = button("functionButton_download");
        const QPoint below = download->mapToGlobal(QPoint(0, download->height()));
        // With the button's lower edge at y 80, the toast's top may lie from 21 to 139.
        QVERIFY(qAbs(tip->geometry().top() - below.y()) < 60);
        tip->hide();
        // Not on screen, the goods manager shows no toast; its status bar keeps the word.
        host->hide();
        emit goodsApi::getInstance()->downloadStopped(goodsApi::StopDiskFull);
        // A toast that must not appear cannot be waited for, so pending events are run once before
        // the check.
        QCoreApplication::processEvents();
        QVERIFY(!tip->isVisible());
    }

    // The menu travels as an int, and the case casts it back to the enum. The opener is the button
    // whose arrow must fall back when the menu closes.
    void menusCloseOnEscapeAndAPressElsewhere_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("opener");
        QTest::newRow("download") << int(CommodityManagerFunctionWidget::DownloadMenu)
                                  << QStringLiteral("functionButton_download");
        QTest::newRow("import") << int(CommodityManagerFunctionWidget::ImportMenu)
                                << QStringLiteral("functionButton_import");
        QTest::newRow("export") << int(CommodityManagerFunctionWidget::ExportMenu)
                                << QStringLiteral("functionButton_export");
    }

    void menusCloseOnEscapeAndAPressElsewhere()
    {
        // The pointer rests in the open menu: only the key or the press may close it.
        QFETCH(int, which);
        QFETCH(QString, opener);
        CommodityManagerMenu *menu = bar->menu(CommodityManagerFunctionWidget::Menu(which));
        CommodityManagerFunctionButton *openedBy = bar->button(opener);
        enter(openedBy);
        leaveTo(openedBy, inside(menu));
        QVERIFY(menu->isVisible());
        // The key goes to the host window, not to the menu, so the menu has to close on input it
        // does not receive directly.
        QTest::keyClick(host.get(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!openedBy->upArrow());
        // Escape closed the menu, so it is opened again for the press.
        enter(openedBy);
        leaveTo(openedBy, inside(menu));
        QVERIFY(menu->isVisible());
        QTest::mouseClick(host.get(), Qt::LeftButton, {}, QPoint(1250, 90));
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(!openedBy->upArrow());
    }

    void nothingCheckedShowsTheToastAndOpensNothing()
    {
        CommodityManagerCommodityTableView view;
        CommodityManagerCore *core = CommodityManagerCore::getInstance();
        // The core keeps a plain pointer to this local view, and the guard looks at the current
        // view for checked products.
        core->tabViews[0] = &view;
        core->setCurrentTableView(0);
        g_batchOpened = 0;
        bar->action(QStringLiteral("商品标题"))->trigger();
        QCOMPARE(g_batchOpened, 0);
        QVERIFY(QCusToolTip::getInstance()->isVisible());
        QVERIFY(!bar->menu(CommodityManagerFunctionWidget::ItemMenu)->isVisible());

        ManagerFixture::clear();
        // The default products have saleStatus "1", the same as the condition below, so P1 and P2
        // are both listed and row 0 exists to be checked.
        ManagerFixture::insertProducts(QStringLiteral("P"), 2);
        queryConditionStr c;
        c.saleStatus = QStringLiteral("1");
        view.fresh(c);
        view.tableModel()->setChecked({0}, true);
        bar->action(QStringLiteral("商品标题"))->trigger();
        // The same action now gets past the guard: the count goes from 0 to 1 with one product
        // checked.
        QCOMPARE(g_batchOpened, 1);
        // The view is destroyed at the end of the case, so the core must let go of it first.
        core->tabViews[0] = nullptr;
    }

    // An empty entry means that the button itself is clicked; otherwise the named menu action is
    // triggered, and the button is only the place the toast belongs to.
    void nothingCheckedToastLeavesThePressedButtonFree_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("entry");
        QTest::newRow("upload") << QStringLiteral("functionButton_upload") << QString();
        QTest::newRow("batch edit")
            << QStringLiteral("functionButton_batchedit") << QStringLiteral("商品标题");
        QTest::newRow("export checked")
            << QStringLiteral("functionButton_export") << QStringLiteral("导出勾选商品");
    }

    void nothingCheckedToastLeavesThePressedButtonFree()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, entry);
        CommodityManagerCommodityTableView view;
        CommodityManagerCore *core = CommodityManagerCore::getInstance();
        core->tabViews[0] = &view;
        core->setCurrentTableView(0);
        QCusToolTip *tip = QCusToolTip::getInstance();
        tip->hide();
        CommodityManagerFunctionButton *anchor = bar->button(pressed);
        if (entry.isEmpty())
            QTest::mouseClick(anchor, Qt::LeftButton);
        else
            bar->action(entry)->trigger();
        QTRY_VERIFY(tip->isVisible());
        QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("msgLabel"))->text(),
                 QStringLiteral("请先勾选商品后继续操作"));
        // From here on, button is this rectangle and hides the method of that name. It is in
        // global coordinates like the toast's frame. QRect::bottom() is top + height - 1, so a
        // button at y 10 and 60 high ends at 69, and the limit of 20 below allows a toast top from
        // 50 to 88.
        const QRect button(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        const QRect toast = tip->frameGeometry();
        QVERIFY2(!toast.intersects(button),
                 qPrintable(QStringLiteral("toast %1,%2 %3x%4 over button %5,%6 %7x%8")
                                .arg(toast.x())
                                .arg(toast.y())
                                .arg(toast.width())
                                .arg(toast.height())
                                .arg(button.x())
                                .arg(button.y())
                                .arg(button.width())
                                .arg(button.height())));
        // Still by the button, and wholly on the screen.
        QVERIFY(qAbs(toast.top() - button.bottom()) < 20);
        QVERIFY(anchor->screen()->availableGeometry().contains(toast));
        tip->hide();
        core->tabViews[0] = nullptr;
    }

    void unreadMarksFollowTheNotices()
    {
        const QString file = CommodityManagerFunctionWidget::unreadFile();
        QVERIFY(!button("functionButton_import")->redCycle());
        // A failed import and an empty export change nothing.
        bar->onPushMsg(1, QStringLiteral("f"), 40);
        bar->onPushMsg(2, QStringLiteral("f"), 1);
        // init() removed the file, so its absence shows that neither notice was stored.
        QVERIFY(!QFile::exists(file));
        // The export service's notices reach the bar.
        emit CommodityExport::getInstance()->pushMsg(1, QStringLiteral("f"), 30);
        QVERIFY(button("functionButton_import")->redCycle());
        QVERIFY(bar->menu(CommodityManagerFunctionWidget::ImportMenu)->redCycle());
        QCOMPARE(
            QSettings(file, QSettings::IniFormat).value("UnReadImportHistory/HasUnRead").toString(),
            QStringLiteral("true"));
        emit CommodityExport::getInstance()->pushMsg(2, QStringLiteral("f"), 5);
        QVERIFY(button("functionButton_export")->redCycle());
        QCOMPARE(bar->menu(CommodityManagerFunctionWidget::ExportMenu)->redCycleRow(), 1);
        // A new bar reads the marks back.
        {
            // Lives only in this block. It has received no notice itself, so its mark can only
            // come from the file.
            CommodityManagerFunctionWidget again;
            QVERIFY(again.button(QStringLiteral("functionButton_import"))->redCycle());
        }
        // The export history clears the export marks only.
        bar->action(QStringLiteral("历史导出记录"))->trigger();
        QVERIFY(!button("functionButton_export")->redCycle());
        QVERIFY(button("functionButton_import")->redCycle());
        QVERIFY(!bar->hasUnReadExportHistory());
        QVERIFY(bar->hasUnReadImportHistory());
        // "True" is not "true".
        QSettings(file, QSettings::IniFormat).setValue("UnReadImportHistory/HasUnRead", "True");
        QVERIFY(!bar->hasUnReadImportHistory());
    }

    void aRunningDownloadDisablesAllButAdd()
    {
        goodsApi *api = goodsApi::getInstance();
        // A download left over from an earlier case would make the checks below meaningless.
        QVERIFY(!api->getDownloadStatus());
        QVERIFY(button("functionButton_download")->isEnabled());
        // A download of one product keeps the flag up while its answer is on the way.
        ManagerFixture::insertProduct(QStringLiteral("P1"));
        api->testApi(
            QStringLiteral("queryMainProductList"),
            QList<QMap<QString, QString>> {{{QStringLiteral("productCode"), QStringLiteral("P1")},
                                            {QStringLiteral("updateType"), QStringLiteral("2")}}});
        QVERIFY(api->getDownloadStatus());
        // Emitted by hand so that the bar looks at the download flag now, while it is still up;
        // the buttons can then be checked directly.
        emit api->operationRunFlag(3, QString(), 0, -1);
        for (const char *name : {"functionButton_upload",
                                 "functionButton_download",
                                 "functionButton_batchedit",
                                 "functionButton_import",
                                 "functionButton_export"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(button("functionButton_add")->isEnabled());
        // Qt delivers Enter to disabled widgets as well, so the bar itself has to keep the menu
        // shut.
        enter(button("functionButton_download"));
        QVERIFY(!bar->menu(CommodityManagerFunctionWidget::DownloadMenu)->isVisible());
        // The flag falls first and the bar hears of it by signal, so the button gets a wait of its
        // own. Waiting also keeps this download from running on into the next test.
        QVERIFY(TestSupport::waitUntil([api] { return !api->getDownloadStatus(); }, 20000));
        QTRY_VERIFY(button("functionButton_download")->isEnabled());
    }
};

TORAVI_TEST_CLASS(ManagerFunctionBarTest)
#include "ManagerFunctionBarTest.moc"
