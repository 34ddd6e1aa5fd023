#include "tests/support/RoadTimers.h"
#include "tests/support/TestSupport.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>


namespace {
// A page that gives up on its wait by one kind of timer.
class GivingUp : public QObject
{
    Q_OBJECT
public:
    int gaveUp = 0;
    QBasicTimer basic;

public slots:
    void giveUp() { ++gaveUp; }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == basic.timerId()) {
            basic.stop();
            giveUp();
        }
    }
};
} // namespace

// The road-timer tests fire every long timer that could end a road's wait, however the road
// wrote it: a timer missed there lets a give-up pass for a road that waits for its request.
class RoadTimersTest : public QObject
{
    Q_OBJECT
private slots:
    void everyKindOfLongTimerFiresOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a QTimer child") << "child";
        QTest::newRow("a single shot to a functor") << "functor";
        QTest::newRow("a single shot to a slot") << "slot";
        QTest::newRow("a basic timer") << "basic";
    }
    void everyKindOfLongTimerFiresOnce()
    {
        QFETCH(QString, kind);
        GivingUp page;
        if (kind == QLatin1String("child")) {
            auto *timer = new QTimer(&page);
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, &page, &GivingUp::giveUp);
            timer->start(30000);
        } else if (kind == QLatin1String("functor")) {
            QTimer::singleShot(30000, &page, [&page] { page.giveUp(); });
        } else if (kind == QLatin1String("slot")) {
            QTimer::singleShot(30000, &page, SLOT(giveUp()));
        } else {
            page.basic.start(30000, &page);
        }
        // A short timer is not a give-up: it is left alone.
        bool shortFired = false;
        QTimer::singleShot(50, &page, [&shortFired] { shortFired = true; });
        QVERIFY(RoadTimers::fireLong(&page) >= 1);
        QCOMPARE(page.gaveUp, 1);
        QVERIFY(!shortFired);
        // A single shot is spent: firing again does nothing more.
        RoadTimers::fireLong(&page);
        QCOMPARE(page.gaveUp, 1);
        QTRY_VERIFY(shortFired);
    }
};

TORAVI_TEST_CLASS(RoadTimersTest)
#include "RoadTimersTest.moc"
