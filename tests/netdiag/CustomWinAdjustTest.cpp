/*
 * Checks how CustomWinAdjust keeps a position, size and visibility per widget under a page number
 * and applies them in adjustParas(). Each test registers pages with setBasicData(), applies one or
 * more of them and reads the result back from real child widgets, which their parent deletes.
 */
#include "netdiag/CustomWinAdjust.h"
#include "tests/support/TestSupport.h"

#include <QWidget>

// Fixed geometry per page, applied on a page change.
class CustomWinAdjustTest : public QObject
{
    Q_OBJECT
private slots:
    void pageIsRegisteredOnce();
    void unknownPageChangesNothing();
    void applyingTwiceGivesTheSameGeometry();
    void widgetOutsideThePageKeepsItsGeometry();
    void refreshPosAddsHiddenEntries();

private:
    static WinAdjStr at(int x, int y, int w, int h, bool visible)
    {
        WinAdjStr entry;
        entry.pos = QPoint(x, y);
        entry.size = QSize(w, h);
        entry.visible = visible;
        return entry;
    }
};

void CustomWinAdjustTest::pageIsRegisteredOnce()
{
    QWidget parent;
    QWidget *child = new QWidget(&parent);
    CustomWinAdjust adjust;
    QCOMPARE(adjust.setBasicData(1, {{child, at(10, 20, 30, 40, true)}}), 0);
    // A second registration of page 1 is refused with -1, and the checks below still find the
    // first one's numbers.
    QCOMPARE(adjust.setBasicData(1, {{child, at(1, 2, 3, 4, false)}}), -1);
    // A child counts as visible only once its parent is shown.
    parent.show();
    adjust.adjustParas(1);
    QCOMPARE(child->geometry(), QRect(10, 20, 30, 40));
    QVERIFY(child->isVisible());
}

void CustomWinAdjustTest::unknownPageChangesNothing()
{
    QWidget parent;
    QWidget *child = new QWidget(&parent);
    child->setGeometry(5, 6, 7, 8);
    CustomWinAdjust adjust;
    QCOMPARE(adjust.setBasicData(0, {}), 0);
    // ignoreMessage() also fails the test if the message never comes. Page 3 was never registered,
    // while page 0 is known but has no entries.
    QTest::ignoreMessage(QtDebugMsg, "no the target");
    adjust.adjustParas(3);
    adjust.adjustParas(0);
    QCOMPARE(child->geometry(), QRect(5, 6, 7, 8));
}

void CustomWinAdjustTest::applyingTwiceGivesTheSameGeometry()
{
    QWidget parent;
    QWidget *child = new QWidget(&parent);
    CustomWinAdjust adjust;
    adjust.setBasicData(2, {{child, at(3, 4, 50, 60, false)}});
    parent.show();
    adjust.adjustParas(2);
    // Positions are absolute; if they were added as offsets, the second call would move the child
    // to (6, 8).
    adjust.adjustParas(2);
    QCOMPARE(child->geometry(), QRect(3, 4, 50, 60));
    QVERIFY(child->isHidden());
}

void CustomWinAdjustTest::widgetOutsideThePageKeepsItsGeometry()
{
    QWidget parent;
    QWidget *first = new QWidget(&parent);
    QWidget *second = new QWidget(&parent);
    CustomWinAdjust adjust;
    adjust.setBasicData(0, {{first, at(0, 0, 10, 10, true)}, {second, at(20, 0, 10, 10, false)}});
    adjust.setBasicData(2, {{first, at(0, 50, 15, 15, true)}});
    parent.show();
    adjust.adjustParas(0);
    adjust.adjustParas(2);
    QCOMPARE(first->geometry(), QRect(0, 50, 15, 15));
    // Page 2 does not list this widget, so it keeps both the geometry and the hidden state from
    // page 0.
    QCOMPARE(second->geometry(), QRect(20, 0, 10, 10));
    QVERIFY(second->isHidden());
}

void CustomWinAdjustTest::refreshPosAddsHiddenEntries()
{
    QWidget parent;
    QWidget *first = new QWidget(&parent);
    QWidget *other = new QWidget(&parent);
    CustomWinAdjust adjust;
    adjust.setBasicData(0, {{first, at(0, 0, 10, 10, true)}});
    adjust.setBasicData(1, {{other, at(0, 0, 10, 10, true)}});
    // Moves the entry on page 0 from (0, 0) to (7, 9) and leaves it visible. Page 1 had no entry
    // for this widget and gains a hidden one, which is why applying page 1 hides it instead of
    // leaving it as it was.
    adjust.refreshPos(first, QPoint(7, 9));
    parent.show();
    adjust.adjustParas(0);
    QCOMPARE(first->pos(), QPoint(7, 9));
    QVERIFY(first->isVisible());
    adjust.adjustParas(1);
    QVERIFY(first->isHidden());
}

TORAVI_TEST_CLASS(CustomWinAdjustTest)
#include "CustomWinAdjustTest.moc"
