#include "legacyui/login/CustomeBackgrundWidget.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

class CustomeBackgrundWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintsPicturesInOrderCoveringTheirSize();
    void entriesWithoutAPictureDrawNothing_data();
    void entriesWithoutAPictureDrawNothing();

private:
    // A square picture, one colour on the left half and another on the right.
    QString picture(const char *name, int side, QColor left, QColor right) const
    {
        QImage image(side, side, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, side / 2, side, left);
        painter.fillRect(side / 2, 0, side - side / 2, side, right);
        painter.end();
        const QString path = m_dir.filePath(QLatin1String(name));
        image.save(path);
        return path;
    }
    static QImage shown(CustomeBackgrundWidget &widget)
    {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QTemporaryDir m_dir;
};

void CustomeBackgrundWidgetTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void CustomeBackgrundWidgetTest::paintsPicturesInOrderCoveringTheirSize()
{
    CustomeBackgrundWidget widget;
    widget.setFixedSize(300, 200);
    widget.setStyleSheet(QStringLiteral("background:#ffffff;"));
    widget.setAttribute(Qt::WA_StyledBackground);
    const QString big = picture("big.png", 200, Qt::red, Qt::blue);
    const QString small = picture("small.png", 20, Qt::green, Qt::green);
    // 200 x 200 into 100 x 50 covers it: 100 x 100, drawn past the asked height.
    widget.setPaintArgs(
        {{QPoint(10, 20), big, QSize(100, 50)}, {QPoint(50, 60), small, QSize(20, 20)}});
    const QImage image = shown(widget);
    QCOMPARE(image.pixelColor(12, 22), QColor(Qt::red));
    QCOMPARE(image.pixelColor(107, 22), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(30, 115), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 122), QColor(Qt::white));
    QCOMPARE(image.pixelColor(112, 22), QColor(Qt::white));
    QCOMPARE(image.pixelColor(8, 22), QColor(Qt::white));
    // The later entry lies over the earlier one.
    QCOMPARE(image.pixelColor(55, 65), QColor(Qt::green));
    QCOMPARE(image.pixelColor(75, 65), QColor(Qt::blue));
}

void CustomeBackgrundWidgetTest::entriesWithoutAPictureDrawNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty path") << QString();
    QTest::newRow("no such file") << QStringLiteral("/no/such/background.png");
}

void CustomeBackgrundWidgetTest::entriesWithoutAPictureDrawNothing()
{
    QFETCH(QString, path);
    CustomeBackgrundWidget widget;
    widget.setFixedSize(120, 120);
    widget.setStyleSheet(QStringLiteral("background:#ffffff;"));
    widget.setAttribute(Qt::WA_StyledBackground);
    const QString after = picture("after.png", 20, Qt::green, Qt::green);
    widget.setPaintArgs(
        {{QPoint(0, 0), path, QSize(100, 100)}, {QPoint(60, 60), after, QSize(20, 20)}});
    const QImage image = shown(widget);
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
    // The entries after it still paint.
    QCOMPARE(image.pixelColor(70, 70), QColor(Qt::green));
}

TORAVI_TEST_CLASS(CustomeBackgrundWidgetTest)
#include "CustomeBackgrundWidgetTest.moc"
