/*
 * Drives a DragHBoxLayout row with hand-made drag events and checks the order in which its items
 * end up. The drop and leave tests press an item through Row::drag and send enter, move, drop or
 * leave events from inside the running drag; the other two send an event or a press straight to
 * the row. The outcome is read from the row's box layout and from the number of
 * signalLayoutChanged signals. A test waits until the window is exposed before it uses
 * coordinates, since these come from the laid-out geometry.
 */
#include "tests/support/TestSupport.h"

#include "appcenter/DragHBoxLayout.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A row of named 60 x 40 items, shown.
struct Row
{
    // Parent of the row, which is parent of the items, so all of them go when the Row leaves
    // scope.
    QWidget window;
    DragHBoxLayout *row = nullptr;

    explicit Row(const QStringList &names)
    {
        auto *layout = new QHBoxLayout(&window);
        row = new DragHBoxLayout(&window);
        row->setFixedSize(500, 40);
        layout->addWidget(row);
        for (const QString &name : names) {
            auto *item = new QWidget(row);
            item->setObjectName(name);
            item->setFixedSize(60, 40);
            row->addWidget(item);
        }
        // Packs the fixed-size items at the left instead of spreading them over the 500 px, so
        // that pointer positions can be worked out.
        row->boxLayout()->setAlignment(Qt::AlignLeft);
        window.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        window.show();
    }

    // Reads the order from the layout, not from the child list, and leaves out the placeholder. An
    // item still hidden after a drag comes back as "B(hidden)", so it fails a comparison with "B".
    QStringList order() const
    {
        QStringList names;
        QBoxLayout *box = row->boxLayout();
        for (int i = 0; i < box->count(); ++i) {
            QWidget *widget = box->itemAt(i)->widget();
            if (widget && widget != row->placeholder())
                names << widget->objectName() + (widget->isVisible() ? "" : "(hidden)");
        }
        return names;
    }

    QPoint centreOf(const QString &name) const
    {
        return row->findChild<QWidget *>(name)->geometry().center();
    }

    // Presses the item and, inside the running drag, sends the row what the steps say,
    // then ends the drag with Escape.
    void drag(const QString &name, const std::function<void()> &steps)
    {
        // Queued before the press, because the press does not return while the drag runs: the
        // steps have to be started by the drag's own event loop.
        QTimer::singleShot(0, row, [this, steps] {
            steps();
            QTest::keyClick(row, Qt::Key_Escape);
        });
        QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, centreOf(name));
    }

    template<typename Event>
    void send(QPoint at, const QString &format = QStringLiteral("application/drag-hitem"))
    {
        // The event only points to this data, which may live on the stack because sendEvent
        // delivers before it returns. The payload is empty, so the format is what sets one kind of
        // drag apart from another.
        QMimeData data;
        data.setData(format, QByteArray());
        Event event(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &event);
        accepted = event.isAccepted();
    }
    void leave()
    {
        QDragLeaveEvent event;
        QApplication::sendEvent(row, &event);
    }

    bool accepted = false;
};

} // namespace

class DragRowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dropPutsTheItemWhereThePointerIs_data();
    void dropPutsTheItemWhereThePointerIs();
    void dragEndingOutsideRestoresTheOrderAndALaterDeleteMovesNothing();
    void dragOfAnotherKindIsIgnored();
    void pressBetweenItemsStartsNothing();
};

void DragRowTest::initTestCase()
{
    // The pointer stays away from the rows, so the platform's own drag sends them nothing.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCursor::setPos(screen.bottomRight() - QPoint(2, 2));
}

void DragRowTest::dropPutsTheItemWhereThePointerIs_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("onto"); // an item's centre, or "end": right of the last one
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("onto the first") << QStringList {"A", "B", "C"} << "C"
                                    << "A" << QStringList {"C", "A", "B"};
    QTest::newRow("past the right end") << QStringList {"A", "B", "C"} << "A"
                                        << "end" << QStringList {"B", "C", "A"};
    QTest::newRow("a row of one") << QStringList {"A"} << "A"
                                  << "end" << QStringList {"A"};
}

void DragRowTest::dropPutsTheItemWhereThePointerIs()
{
    QFETCH(QStringList, items);
    QFETCH(QString, dragged);
    QFETCH(QString, onto);
    QFETCH(QStringList, expected);
    Row r(items);
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    QSignalSpy changed(r.row, &DragHBoxLayout::signalLayoutChanged);
    // Read before the press, while the item still rests in its place.
    const QPoint start = r.centreOf(dragged);
    r.drag(dragged, [&] {
        r.send<QDragEnterEvent>(start);
        QVERIFY(r.accepted);
        // Three 60 px items with 10 px gaps end at x 199, so 480 lies past the last one but still
        // inside the 500 px row.
        const QPoint target = onto == "end" ? QPoint(480, 20) : r.centreOf(onto);
        r.send<QDragMoveEvent>(target);
        r.send<QDropEvent>(target);
    });
    QCOMPARE(r.order(), expected);
    // A drop reports one change, even in the row of one, whose order ends as it began.
    QCOMPARE(changed.size(), 1);
    QVERIFY(!r.row->placeholder()->isVisible());
}

void DragRowTest::dragEndingOutsideRestoresTheOrderAndALaterDeleteMovesNothing()
{
    Row r({"A", "B", "C"});
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    QSignalSpy changed(r.row, &DragHBoxLayout::signalLayoutChanged);
    r.drag("B", [&] {
        r.send<QDragEnterEvent>(r.centreOf("B"));
        r.send<QDragMoveEvent>(r.centreOf("C"));
        r.leave();
    });
    // The finished drag object goes with the next deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(r.order(), (QStringList {"A", "B", "C"}));
    QCOMPARE(changed.size(), 0);

    // Removes A after the abandoned drag of B. A position remembered from that drag would show
    // here as a moved item or a change signal.
    r.row->deleteWidget(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(r.order(), (QStringList {"B", "C"}));
    QCOMPARE(changed.size(), 0);
}

void DragRowTest::dragOfAnotherKindIsIgnored()
{
    Row r({"A", "B"});
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    QSignalSpy changed(r.row, &DragHBoxLayout::signalLayoutChanged);
    r.send<QDragEnterEvent>(r.centreOf("A"), QStringLiteral("text/plain"));
    QVERIFY(!r.accepted);
    // Sent although the enter event was refused, so the row has to check the format at the drop as
    // well.
    r.send<QDropEvent>(r.centreOf("A"), QStringLiteral("text/plain"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(r.order(), (QStringList {"A", "B"}));
}

void DragRowTest::pressBetweenItemsStartsNothing()
{
    Row r({"A", "B"});
    QVERIFY(QTest::qWaitForWindowExposed(&r.window));
    // Items at 0..59 and 70..129: 65 lies in the gap, 300 past the end.
    for (int x : {65, 300}) {
        QTest::mousePress(r.row, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20));
        // Read while the button is still down, so an item taken out by the press itself would be
        // noticed.
        QCOMPARE(r.order(), (QStringList {"A", "B"}));
        QTest::mouseRelease(r.row, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20));
    }
}

TORAVI_TEST_CLASS(DragRowTest)
#include "DragRowTest.moc"
