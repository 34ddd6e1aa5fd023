#include "DetailFixture.h"

#include "tests/support/TestSupport.h"
#include "trade/detail/DeliveryInformationWidget.h"
#include "trade/detail/LogisticDyLabel.h"
#include "trade/detail/LogisticWidget.h"
#include "trade/detail/LogisticsDynamicFloatWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeTabWidget.h"

#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {
QJsonObject step(const QString &time, const QString &text)
{
    return QJsonObject {{"statusTime", time}, {"statusContent", text}};
}

void sendEvent(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}
} // namespace

// The "物流动态" label of a package and the trace window it opens.
class LogisticPopupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void packageLabelShowsTheFakesStepsNewestFirst();
    void windowSitsBelowTheLabelOrAboveNearTheBottom();
    void leavingTowardTheWindowKeepsItOpen();
    void withoutATraceTheWindowSaysSo();
    void destroyingTheLabelDestroysItsWindow();

private:
    LogisticDyLabel *newLabel(const QPoint &at);
    QPointer<QWidget> m_window;
};

void LogisticPopupTest::init()
{
    DetailFixture::get().reset();
}

void LogisticPopupTest::cleanup()
{
    delete m_window.data();
}

LogisticDyLabel *LogisticPopupTest::newLabel(const QPoint &at)
{
    auto *window = new QWidget;
    window->setWindowFlags(Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new LogisticDyLabel(window);
    label->setText(QStringLiteral("物流动态"));
    label->setFixedSize(60, 20);
    layout->addWidget(label);
    window->move(at);
    window->show();
    m_window = window;
    return label;
}

void LogisticPopupTest::packageLabelShowsTheFakesStepsNewestFirst()
{
    DetailFixture &f = DetailFixture::get();
    QJsonObject line = DetailFixture::shippedLine(
        "SF300", QDateTime::currentDateTime().addSecs(-7200).toString("yyyy-MM-dd hh:mm:ss"), "L1");
    line.insert("logisticsSteps",
                QJsonArray {step("2026-12-01 10:00", "已揽收"),
                            step("2026-12-01 18:00", "运输中，下一站南京转运中心，预计明日送达"),
                            step("2026-12-02 09:00", "已签收")});
    f.addOrder(QStringLiteral("T1"), QStringLiteral("20"), {}, {line});
    f.newPane();
    QVERIFY(f.open(QStringLiteral("T1")));
    QTRY_COMPARE(f.pane()->getLogisticInfoData(QStringLiteral("SF300")).step.size(), 3);
    f.pane()->tabWidget()->setCurrentIndex(2);
    auto *page = qobject_cast<DeliveryInformationWidget *>(f.pane()->tabWidget()->currentWidget());
    QVERIFY(page);
    auto *label = page->findChild<LogisticDyLabel *>(QStringLiteral("logisticDyLabel"));
    QVERIFY(label);
    QTRY_VERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("物流动态"));
    sendEvent(label, QEvent::Enter);
    LogisticsDynamicFloatWidget *window = label->floatWidget();
    QVERIFY(window && window->isVisible());
    LogisticWidget *trace = window->logisticWidget();
    QCOMPARE(trace->steps().size(), 3);
    QCOMPARE(trace->steps().at(0).second, QStringLiteral("已签收"));
    QCOMPARE(trace->steps().at(2).second, QStringLiteral("已揽收"));
    // Three steps make the track 200 pixels high; only the newest dot is filled blue.
    QTRY_COMPARE(trace->height(), 200);
    const QImage picture = trace->grab().toImage();
    QCOMPARE(picture.pixelColor(117, 25), QColor("#0066FF"));
    QVERIFY(picture.pixelColor(117, 85) != QColor("#0066FF"));
    QVERIFY(picture.pixelColor(117, 145) != QColor("#0066FF"));
    // The window paints its own white body on the translucent background.
    const QImage body = window->grab().toImage();
    QCOMPARE(body.pixelColor(window->width() - 20, window->height() / 2), QColor(Qt::white));
}

void LogisticPopupTest::windowSitsBelowTheLabelOrAboveNearTheBottom()
{
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    QTRY_VERIFY(label->mapToGlobal(QPoint(0, 0)).y() >= 200);
    label->setLogisticWidgetVisible(true);
    LogisticsDynamicFloatWidget *window = label->floatWidget();
    const QPoint top = label->mapToGlobal(QPoint(0, 0));
    QCOMPARE(window->pos(),
             QPoint(top.x() - window->width() / 2 + 24, top.y() + label->height() + 8));
    window->hide();
    m_window->move(300, area.height() - 60);
    QTRY_VERIFY(label->mapToGlobal(QPoint(0, 0)).y() >= area.height() - 60);
    label->setLogisticWidgetVisible(true);
    const QPoint low = label->mapToGlobal(QPoint(0, 0));
    QCOMPARE(window->y() + window->height(), low.y() - 4);
}

void LogisticPopupTest::leavingTowardTheWindowKeepsItOpen()
{
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    sendEvent(label, QEvent::Enter);
    LogisticsDynamicFloatWidget *window = label->floatWidget();
    QVERIFY(window->isVisible());
    QTRY_VERIFY(window->mapToGlobal(QPoint(0, 0)) == window->pos());
    // Through the gap above the window: still counted as inside.
    const QPoint corner = window->mapToGlobal(QPoint(0, 0));
    QCursor::setPos(corner + QPoint(window->width() / 2, -4));
    QTRY_COMPARE(QCursor::pos(), corner + QPoint(window->width() / 2, -4));
    sendEvent(label, QEvent::Leave);
    QVERIFY(window->isVisible());
    // Leaving the window closes it.
    sendEvent(window, QEvent::Leave);
    QVERIFY(!window->isVisible());
    // Leaving the label sideways, away from the window, closes it too.
    sendEvent(label, QEvent::Enter);
    QVERIFY(window->isVisible());
    QCursor::setPos(corner + QPoint(window->width() + 100, -100));
    QTRY_COMPARE(QCursor::pos(), corner + QPoint(window->width() + 100, -100));
    sendEvent(label, QEvent::Leave);
    QVERIFY(!window->isVisible());
}

void LogisticPopupTest::withoutATraceTheWindowSaysSo()
{
    DetailFixture &f = DetailFixture::get();
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    sendEvent(label, QEvent::Enter);
    QCOMPARE(label->floatWidget()->logisticWidget()->message(), QStringLiteral("暂无物流数据"));
    label->floatWidget()->hide();
    // A number the pane does not know: the no-trace message, with no company.
    f.newPane();
    label->setTradeInfoWidget(f.pane());
    label->setExpressId(QStringLiteral("NOPE"));
    sendEvent(label, QEvent::Enter);
    QCOMPARE(label->floatWidget()->logisticWidget()->message(),
             QStringLiteral("该物流公司未返回跟踪信息，请到  官网查询或联系其公示电话"));
}

void LogisticPopupTest::destroyingTheLabelDestroysItsWindow()
{
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    sendEvent(label, QEvent::Enter);
    QPointer<LogisticsDynamicFloatWidget> window = label->floatWidget();
    QVERIFY(window);
    delete m_window.data();
    QVERIFY(!window);
}

TORAVI_TEST_CLASS(LogisticPopupTest)
#include "LogisticPopupTest.moc"
