#include "tests/support/TestSupport.h"

#include "settings/LoginSettingDlg.h"

#include <QStackedWidget>
#include <QTest>

class LoginSettingDlgTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void indexPicksThePage_data();
    void indexPicksThePage();
    void autorunIsOnlyEverCleared();
};

void LoginSettingDlgTest::init()
{
    LoginSettingDlg::is_autorun = true;
}

void LoginSettingDlgTest::indexPicksThePage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::newRow("general") << 0 << "page";
    QTest::newRow("network") << 1 << "page_2";
    QTest::newRow("files") << 2 << "page_3";
    QTest::newRow("sound") << 3 << "page_4";
    // Unknown indexes leave the page shown before (the files page here).
    QTest::newRow("past the end") << 4 << "page_3";
    QTest::newRow("negative") << -1 << "page_3";
}

void LoginSettingDlgTest::indexPicksThePage()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    LoginSettingDlg dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("系统设置"));
    QCOMPARE(dialog.size(), QSize(644, 437));
    auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QVERIFY(pages);
    dialog.setIndex(2);
    dialog.setIndex(index);
    QCOMPARE(pages->currentWidget()->objectName(), page);
}

void LoginSettingDlgTest::autorunIsOnlyEverCleared()
{
    LoginSettingDlg first(nullptr);
    first.setAutorun(true);
    QVERIFY(LoginSettingDlg::is_autorun);
    first.setAutorun(false);
    QVERIFY(!LoginSettingDlg::is_autorun);
    // Once cleared it stays so for the run, in this dialog and in later ones.
    first.setAutorun(true);
    QVERIFY(!LoginSettingDlg::is_autorun);
    LoginSettingDlg second(nullptr);
    second.setAutorun(true);
    QVERIFY(!LoginSettingDlg::is_autorun);
}

TORAVI_TEST_CLASS(LoginSettingDlgTest)
#include "LoginSettingDlgTest.moc"
