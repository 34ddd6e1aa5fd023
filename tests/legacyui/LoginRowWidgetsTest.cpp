#include "legacyui/login/AgentSettins.h"
#include "legacyui/login/CustomInputWidget.h"
#include "tests/support/PictureWatch.h"
#include "tests/support/TestSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The account input and the proxy field row of the login family.
class LoginRowWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void accountInputShowsIconFieldAndArrow();
    void proxyRowIsOneLineOverItsRule();
};

void LoginRowWidgetsTest::accountInputShowsIconFieldAndArrow()
{
    TestSupport::PictureWatch watch;
    CustomInputWidget input;
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QCOMPARE(input.size(), QSize(270, 39));
    auto *icon = input.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(icon->geometry(), QRect(0, 10, 19, 19));
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    auto *field = input.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    QCOMPARE(field->geometry(), QRect(31, 10, 200, 20));
    QCOMPARE(field->toolTip(), QStringLiteral("输入用户账号"));
    auto *arrow = input.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QCOMPARE(arrow->geometry(), QRect(240, 10, 19, 19));
    QVERIFY(!arrow->icon().isNull());
    // Neither the arrow nor its switch changes anything: the typed account stays, the arrow too.
    QTest::keyClicks(field, QStringLiteral("shop01"));
    QTest::mouseClick(arrow, Qt::LeftButton);
    input.setShowDropdownArrow(false);
    QCOMPARE(field->text(), QStringLiteral("shop01"));
    QVERIFY(arrow->isVisible());
    expectNoPictureMissing(TestSupport::missingSheetPictures(&input) + watch.missing());
}

void LoginRowWidgetsTest::proxyRowIsOneLineOverItsRule()
{
    QWidget host;
    host.resize(300, 40);
    auto *row = new AgentSettins(&host);
    row->setGeometry(0, 0, 290, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // A child keeps its place in the host; the second call changes nothing either.
    row->init();
    QVERIFY(row->isVisible());
    QVERIFY(row->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!row->isWindow());

    auto *layout = row->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QCOMPARE(layout->contentsMargins(), QMargins(0, 7, 0, 7));
    QCOMPARE(layout->verticalSpacing(), 9);
    auto *label = row->findChild<QLabel *>(QStringLiteral("label"));
    auto *field = row->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *button = row->findChild<QPushButton *>(QStringLiteral("pushButton"));
    QCOMPARE(label->text(), QStringLiteral("代型："));
    QCOMPARE(label->size(), QSize(60, 16));
    QCOMPARE(field->height(), 16);
    QCOMPARE(button->size(), QSize(16, 16));
    // One row, left to right.
    QVERIFY(label->geometry().right() < field->x());
    QVERIFY(field->geometry().right() < button->x());
    QCOMPARE(label->y(), 7);

    const QImage image = row->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.pixelColor(100, 29), QColor(QStringLiteral("#eeeeee")));
    QCOMPARE(image.pixelColor(280, 29), QColor(QStringLiteral("#eeeeee")));
    QCOMPARE(image.pixelColor(30, 29), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 27), QColor(Qt::white));
}

TORAVI_TEST_CLASS(LoginRowWidgetsTest)
#include "LoginRowWidgetsTest.moc"
