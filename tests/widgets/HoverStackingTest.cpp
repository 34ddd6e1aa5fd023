#include "tests/support/TestSupport.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

// A hover drop-down gets no focus; a window manager stacks such a window under the focused one
// unless it is a transient of it. Its window must name the window it opened over.
class HoverStackingTest : public QObject
{
    Q_OBJECT
private slots:
    void hoverMenuIsATransientOfTheWindowItOpensOver()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget first;
        QWidget second;
        for (QWidget *window : {&first, &second}) {
            window->resize(400, 300);
            window->move(area.topLeft() + QPoint(40, 40));
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        CommodityManagerMenu menu;
        menu.addAction(QStringLiteral("更新订单"));
        menu.move(area.topLeft() + QPoint(60, 80));
        for (QWidget *owner : {&first, &second, &first}) {
            owner->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(owner));
            menu.showAndRaise();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QVERIFY(menu.windowHandle());
            QCOMPARE(menu.windowHandle()->transientParent(), owner->windowHandle());
            menu.hide();
        }
    }
};

TORAVI_TEST_CLASS(HoverStackingTest)
#include "HoverStackingTest.moc"
