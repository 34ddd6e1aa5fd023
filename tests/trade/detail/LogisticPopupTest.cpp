/*
 * Checks the label that opens a parcel's trace, the window it opens, and the widget in it that
 * paints the steps. One case goes the whole way, from an order in the fake market through the pane
 * and its delivery page to painted pixels; the others use a bare label in a small window or the
 * trace widget alone. Hovering is simulated by sending enter and leave events directly, and the
 * real cursor is moved first where its position decides. Each test window is deleted after its
 * case, and the label's trace window goes with it.
 */
#include "DetailFixture.h"

#include "platform/FontSubstitution.h"
#include "tests/support/TestSupport.h"
#include "trade/detail/DeliveryInformationWidget.h"
#include "trade/detail/LogisticDyLabel.h"
#include "trade/detail/LogisticWidget.h"
#include "trade/detail/LogisticsDynamicFloatWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/detail/TradeTabWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {
QJsonObject step(const QString &time, const QString &text)
{
    return QJsonObject {{"statusTime", time}, {"statusContent", text}};
}

// Delivers the event at once, so the widget has already reacted when this returns. The event holds
// nothing but its type: a widget that wants to know where the mouse is must ask the cursor.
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
    void aTimeBreaksOnlyBetweenDateAndClock_data();
    void aTimeBreaksOnlyBetweenDateAndClock();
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
    // Does nothing for cases that made no window or already deleted it, because the pointer is
    // null then.
    delete m_window.data();
}

LogisticDyLabel *LogisticPopupTest::newLabel(const QPoint &at)
{
    auto *window = new QWidget;
    // Without a frame or margins nothing shifts the label away from the requested point, so window
    // positions can be used as label positions.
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
    // The steps go in oldest first, the reverse of what the window has to show.
    line.insert("logisticsSteps",
                QJsonArray {step("2026-12-01 10:00", "已揽收"),
                            step("2026-12-01 18:00", "运输中，下一站南京转运中心，预计明日送达"),
                            step("2026-12-02 09:00", "已签收")});
    f.addOrder(QStringLiteral("T1"), QStringLiteral("20"), {}, {line});
    f.newPane();
    QVERIFY(f.open(QStringLiteral("T1")));
    // Opening the order only waits for its pages. The trace may come in later, and hovering before
    // it is there would show no steps.
    QTRY_COMPARE(f.pane()->getLogisticInfoData(QStringLiteral("SF300")).step.size(), 3);
    // Page 2 is the delivery page; the cast below fails if the tabs are ever reordered.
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
    // The last step of the reply comes first and the first one last.
    QCOMPARE(trace->steps().at(0).second, QStringLiteral("已签收"));
    QCOMPARE(trace->steps().at(2).second, QStringLiteral("已揽收"));
    // Three steps make the track 200 pixels high; only the newest dot is filled blue.
    QTRY_COMPARE(trace->height(), 200);
    const QImage picture = trace->grab().toImage();
    // The dots are 60 pixels apart, at y 25, 85 and 145 in the same column, so these three points
    // test one dot each.
    QCOMPARE(picture.pixelColor(117, 25), QColor("#0066FF"));
    QVERIFY(picture.pixelColor(117, 85) != QColor("#0066FF"));
    QVERIFY(picture.pixelColor(117, 145) != QColor("#0066FF"));
    // The window paints its own white body on the translucent background.
    const QImage body = window->grab().toImage();
    // Taken halfway down and 20 pixels in from the right edge, clear of the window's border.
    QCOMPARE(body.pixelColor(window->width() - 20, window->height() / 2), QColor(Qt::white));
}

void LogisticPopupTest::windowSitsBelowTheLabelOrAboveNearTheBottom()
{
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    // The window may reach its place only later, and a position read too early would give a wrong
    // expectation.
    QTRY_VERIFY(label->mapToGlobal(QPoint(0, 0)).y() >= 200);
    label->setLogisticWidgetVisible(true);
    LogisticsDynamicFloatWidget *window = label->floatWidget();
    const QPoint top = label->mapToGlobal(QPoint(0, 0));
    // With the label's top at y 200 and its height of 20, the window starts at y 228, 8 pixels
    // below it. Sideways it is centred on a point 24 pixels right of the label's left edge.
    QCOMPARE(window->pos(),
             QPoint(top.x() - window->width() / 2 + 24, top.y() + label->height() + 8));
    window->hide();
    // Only 60 pixels remain below, too few for the window, so it has to open upwards.
    m_window->move(300, area.height() - 60);
    QTRY_VERIFY(label->mapToGlobal(QPoint(0, 0)).y() >= area.height() - 60);
    label->setLogisticWidgetVisible(true);
    const QPoint low = label->mapToGlobal(QPoint(0, 0));
    // Above the label the gap is 4 pixels, measured from the window's lower edge, not the 8 used
    // below it.
    QCOMPARE(window->y() + window->height(), low.y() - 4);
}

void LogisticPopupTest::leavingTowardTheWindowKeepsItOpen()
{
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    sendEvent(label, QEvent::Enter);
    LogisticsDynamicFloatWidget *window = label->floatWidget();
    QVERIFY(window->isVisible());
    // The corner is used for all cursor positions that follow, so the window must first have
    // settled where it was put.
    QTRY_VERIFY(window->mapToGlobal(QPoint(0, 0)) == window->pos());
    // Through the gap above the window: still counted as inside.
    const QPoint corner = window->mapToGlobal(QPoint(0, 0));
    // 4 pixels above the window is still inside the 8 pixel gap, over neither label nor window.
    // Closing here would make the window impossible to reach with the mouse.
    QCursor::setPos(corner + QPoint(window->width() / 2, -4));
    // The cursor must really be there before the leave event goes out, because the event itself
    // brings no position.
    QTRY_COMPARE(QCursor::pos(), corner + QPoint(window->width() / 2, -4));
    sendEvent(label, QEvent::Leave);
    QVERIFY(window->isVisible());
    // Leaving the window closes it.
    sendEvent(window, QEvent::Leave);
    QVERIFY(!window->isVisible());
    // Leaving the label sideways, away from the window, closes it too.
    sendEvent(label, QEvent::Enter);
    QVERIFY(window->isVisible());
    // To the right of the window and well above it, so not on the way from the label to the
    // window.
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
    // The label has neither a pane nor an express number here, which gives a different message
    // from a number the pane cannot find.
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

namespace {
// Ink of dark text in a rectangle of the picture: one (left, right) column span per line of
// text, lines being runs of rows with ink.
QVector<QPair<int, int>> inkLines(const QImage &image, const QRect &area)
{
    QVector<QPair<int, int>> lines;
    bool inLine = false;
    // Goes one row beyond the area. The inner condition keeps that row from being read, so it
    // counts as blank and the image is not accessed outside its bounds.
    for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        int left = -1;
        int right = -1;
        for (int x = area.left(); y <= area.bottom() && x <= area.right(); ++x) {
            // The text colour #666666 has grey 102 and counts as ink. White and the faint pixels
            // of smoothed edges lie above 170 and do not.
            if (qGray(image.pixel(x, y)) < 170) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        if (left < 0) {
            inLine = false;
            continue;
        }
        // The first row with ink opens a line and later rows widen it: spans 5 to 9 and then 3 to
        // 8 give 3 to 9.
        if (!inLine)
            lines.append({left, right});
        lines.last().first = qMin(lines.last().first, left);
        lines.last().second = qMax(lines.last().second, right);
        inLine = true;
    }
    return lines;
}

// Draws the text alone, in the font and colour expected of the trace, and measures its ink. The
// result is last column minus first, the same sum the test uses for the painted time, so the two
// can be compared directly.
int inkWidth(const QString &text)
{
    QFont font;
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(QColor("#666666"));
        painter.drawText(QPoint(10, 25), text);
    }
    const QVector<QPair<int, int>> lines = inkLines(image, image.rect());
    return lines.isEmpty() ? 0 : lines.first().second - lines.first().first;
}
} // namespace

void LogisticPopupTest::aTimeBreaksOnlyBetweenDateAndClock_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("clock");
    QTest::newRow("full date") << "2026-12-27"
                               << "21:13:36";
    // A shorter date leaves more room beside it, so a break at any character would pull part of
    // the clock up into the first line.
    QTest::newRow("short date") << "2026-1-7"
                                << "21:13:36";
}

void LogisticPopupTest::aTimeBreaksOnlyBetweenDateAndClock()
{
    QFETCH(QString, date);
    QFETCH(QString, clock);
    // The program's own font, as its start sets it: the widths of its digits decide where a
    // time that breaks anywhere would break.
    const QFont before = QApplication::font();
    FontSubstitution::install();
    QApplication::setFont(QFont(QStringLiteral("微软雅黑"), 10, QFont::Normal, false));
    // QCOMPARE and QVERIFY return from the function on failure; the guard puts the old font back
    // even then, so later cases are not affected.
    const auto restore = qScopeGuard([before] { QApplication::setFont(before); });
    LogisticWidget trace;
    trace.resize(345, 181);
    trace.setDeliverStatus({{date + QLatin1Char(' ') + clock, QStringLiteral("已签收")}});
    const QImage picture = trace.grab().toImage();
    // The time's rectangle of the first step.
    const QVector<QPair<int, int>> lines = inkLines(picture, QRect(20, 20, 72, 32));
    // Exactly two lines: the date must not be broken, nor the clock.
    QCOMPARE(lines.size(), 2);
    // If each line is as wide as its part drawn alone, no character has moved to the other line.
    // One pixel is allowed for the smoothing of the edges.
    QVERIFY(qAbs(lines.at(0).second - lines.at(0).first - inkWidth(date)) <= 1);
    QVERIFY(qAbs(lines.at(1).second - lines.at(1).first - inkWidth(clock)) <= 1);
    // Both right-aligned in the rectangle.
    QVERIFY(qAbs(lines.at(0).second - lines.at(1).second) <= 1);
}

void LogisticPopupTest::destroyingTheLabelDestroysItsWindow()
{
    LogisticDyLabel *label = newLabel(QPoint(300, 200));
    sendEvent(label, QEvent::Enter);
    QPointer<LogisticsDynamicFloatWidget> window = label->floatWidget();
    QVERIFY(window);
    // Deletes the label as a child of its window. The pointer going null shows that the trace
    // window was really destroyed and not merely hidden.
    delete m_window.data();
    QVERIFY(!window);
}

TORAVI_TEST_CLASS(LogisticPopupTest)
#include "LogisticPopupTest.moc"
