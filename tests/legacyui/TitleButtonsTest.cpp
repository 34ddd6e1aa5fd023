#include "BarsFixture.h"
#include "app/CommonMethod.h"
#include "legacyui/frame/OperationWidget.h"
#include "legacyui/frame/SystemSetting.h"
#include "net/NetWorkProc.h"
#include "net/Url.h"
#include "settings/AboutToraviDlg.h"
#include "settings/LoginSettingDlg.h"
#include "tests/support/TestSupport.h"
#include "widgets/controls/NewTipButton.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWidgetAction>

#include <functional>

namespace {

QPushButton *entry(SystemSetting *menu, const char *name)
{
    return menu->findChild<QPushButton *>(QLatin1String(name));
}

template<typename T> QList<T *> shownWindows()
{
    QList<T *> found;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *typed = qobject_cast<T *>(window); typed && typed->isVisible())
            found << typed;
    }
    return found;
}

// Answers the about dialog from inside its own loop once it shows.
void answerAbout(const std::function<void(AboutToraviDlg *)> &answer)
{
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        const QList<AboutToraviDlg *> shown = shownWindows<AboutToraviDlg>();
        if (shown.isEmpty())
            return;
        poll->stop();
        poll->deleteLater();
        answer(shown.first());
    });
    poll->start();
}

bool hasRedAt(QWidget *widget, const QPoint &point)
{
    const QColor colour = widget->grab().toImage().pixelColor(point);
    return colour.red() > 200 && colour.green() < 80 && colour.blue() < 80;
}

} // namespace

class TitleButtonsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlySkinAndSettingsShowAndFirstShowWinMaximises();
    void showWinBringsBackTheLastState();
    void shortcutsAskToQuitAndMinimise();
    void dropDownOpensUnderItsButton();
    void settingsEntryOpensTheSettingsWindowOnce();
    void accountEntriesTellTheOwner_data();
    void accountEntriesTellTheOwner();
    void tabEntriesOpenTheirPagesThemselves_data();
    void tabEntriesOpenTheirPagesThemselves();
    void aboutEntryShowsTheVersionAnswer_data();
    void aboutEntryShowsTheVersionAnswer();
    void versionAnswerWithoutTheAboutEntryShowsNothing();
    void newVersionDotSitsOnTheAboutEntryAndTheButton();
};

void TitleButtonsTest::initTestCase()
{
    barsTestStart();
    qRegisterMetaType<pageType>();
    legacyMarket();
}

void TitleButtonsTest::init()
{
    useBarsAccount(barsAccount());
    legacyMarket().clearScriptedReplies();
    NetWorkProc::getInstance()->setLogFlag(true);
}

void TitleButtonsTest::cleanup()
{
    for (LoginSettingDlg *window : shownWindows<LoginSettingDlg>())
        window->close();
    NetWorkProc::getInstance()->setLogFlag(false);
}

void TitleButtonsTest::onlySkinAndSettingsShowAndFirstShowWinMaximises()
{
    OperationWidget ops;
    ops.show();
    QCOMPARE(ops.size(), QSize(148, 36));
    for (const char *name : {"skin_pb", "system_menum_pb"})
        QVERIFY(ops.findChild<QPushButton *>(QLatin1String(name))->isVisible());
    for (const char *name : {"min_pb", "restore_pb", "close_pb"})
        QVERIFY(!ops.findChild<QPushButton *>(QLatin1String(name))->isVisible());
    QSignalSpy maximise(&ops, &OperationWidget::maxNormalWindowsOp);
    ops.showWin();
    QCOMPARE(maximise.count(), 1);
    QCOMPARE(maximise.first().at(0).toBool(), true);
    QSignalSpy skin(&ops, &OperationWidget::skinSetting);
    QTest::mouseClick(ops.findChild<QPushButton *>(QStringLiteral("skin_pb")), Qt::LeftButton);
    QCOMPARE(skin.count(), 1);
}

void TitleButtonsTest::showWinBringsBackTheLastState()
{
    OperationWidget ops;
    QSignalSpy maximise(&ops, &OperationWidget::maxNormalWindowsOp);
    QSignalSpy minimise(&ops, &OperationWidget::minWindowsOp);
    ops.showWin();
    ops.on_restore_pb_clicked();
    QCOMPARE(maximise.last().at(0).toBool(), false);
    QCOMPARE(ops.windowStateMark(), 1);
    ops.showWin();
    QCOMPARE(maximise.last().at(0).toBool(), false);
    auto *restore = ops.findChild<QPushButton *>(QStringLiteral("restore_pb"));
    const auto picture = [](const QIcon &icon) {
        return icon.pixmap(24, 24).toImage();
    };
    QCOMPARE(picture(restore->icon()),
             picture(QIcon(QStringLiteral(":/Resource/NewFrameImg/img/full_screen.png"))));
    ops.on_restore_pb_clicked();
    QCOMPARE(maximise.last().at(0).toBool(), true);
    ops.on_min_pb_clicked();
    QCOMPARE(minimise.count(), 1);
    QCOMPARE(ops.windowStateMark(), 0);
    ops.showWin();
    QCOMPARE(maximise.last().at(0).toBool(), true);
}

void TitleButtonsTest::shortcutsAskToQuitAndMinimise()
{
    OperationWidget ops;
    ops.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ops));
    // No window manager hands out the focus here: the shortcuts ask the application's own.
    QApplication::setActiveWindow(&ops);
    QSignalSpy quit(&ops, &OperationWidget::needExitSystem);
    QSignalSpy minimise(&ops, &OperationWidget::minWindowsOp);
    QTest::keyClick(&ops, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quit.count(), 1);
    // The minimise button's own shortcut, once the frame shows the button; a shortcut clicks
    // the button a moment later.
    ops.findChild<QPushButton *>(QStringLiteral("min_pb"))->show();
    QTest::keyClick(&ops, Qt::Key_H, Qt::ControlModifier);
    QTRY_COMPARE(minimise.count(), 1);
}

void TitleButtonsTest::dropDownOpensUnderItsButton()
{
    OperationWidget ops;
    ops.move(300, 100);
    ops.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ops));
    SystemSetting *menu = ops.systemSetting();
    QVERIFY(!menu->parent());
    auto *button = ops.findChild<QPushButton *>(QStringLiteral("system_menum_pb"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), ops.mapToGlobal(QPoint(button->x() - 90, button->y() + 28)));
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : qobject_cast<QWidgetAction *>(action)
                                              ->defaultWidget()
                                              ->property("text")
                                              .toString());
    QCOMPARE(
        texts,
        QStringList(
            {"系统设置", "关于Toravi助手", "切换账号", "帮助中心", "下载管理", "-", "退出账号"}));
    menu->hide();
}

void TitleButtonsTest::settingsEntryOpensTheSettingsWindowOnce()
{
    OperationWidget ops;
    ops.show();
    SystemSetting *menu = ops.systemSetting();
    ops.popSystemSettingMenu();
    QTest::mouseClick(entry(menu, "pushButton_syssetting"), Qt::LeftButton);
    QVERIFY(!menu->isVisible());
    QPointer<LoginSettingDlg> window = ops.settingWindow();
    QVERIFY(window);
    QCOMPARE(shownWindows<LoginSettingDlg>(), QList<LoginSettingDlg *>({window.data()}));
    // Asked again while open: the same window comes to the front.
    ops.popSystemSettingMenu();
    QTest::mouseClick(entry(menu, "pushButton_syssetting"), Qt::LeftButton);
    QCOMPARE(ops.settingWindow(), window.data());
    QCOMPARE(shownWindows<LoginSettingDlg>().size(), 1);
    // Closing it ends it; the next request builds a new one.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                      Qt::LeftButton);
    QTRY_VERIFY(!window);
    QVERIFY(!ops.settingWindow());
    ops.popSystemSetting();
    QVERIFY(ops.settingWindow());
    QVERIFY(ops.settingWindow()->isVisible());
}

void TitleButtonsTest::accountEntriesTellTheOwner_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("flag");
    QTest::newRow("switch account") << "pushButton_logout" << 2;
    QTest::newRow("log out") << "pushButton_quit" << 3;
}

void TitleButtonsTest::accountEntriesTellTheOwner()
{
    QFETCH(QString, button);
    QFETCH(int, flag);
    OperationWidget ops;
    ops.show();
    QSignalSpy finished(ops.systemSetting(), &SystemSetting::finish_syssetting);
    QSignalSpy change(&ops, &OperationWidget::needChangeAccount);
    QSignalSpy quit(&ops, &OperationWidget::needExitSystem);
    ops.popSystemSettingMenu();
    QTest::mouseClick(ops.systemSetting()->findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), flag);
    QCOMPARE(change.count(), flag == 2 ? 1 : 0);
    QCOMPARE(quit.count(), flag == 3 ? 1 : 0);
    QVERIFY(!ops.systemSetting()->isVisible());
    QVERIFY(!ops.settingWindow());
}

void TitleButtonsTest::tabEntriesOpenTheirPagesThemselves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("help centre") << "pushButton_help" << int(PageWeb) << Url::helpCenter();
    QTest::newRow("download manager") << "pushButton_download" << int(PageDownload) << "下载管理";
}

void TitleButtonsTest::tabEntriesOpenTheirPagesThemselves()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, text);
    SystemSetting menu;
    QSignalSpy tabs(CommonMethod::getInstance(), &CommonMethod::addTabPage);
    QSignalSpy finished(&menu, &SystemSetting::finish_syssetting);
    menu.showAndRaise();
    QTest::mouseClick(menu.findChild<QPushButton *>(button), Qt::LeftButton);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(int(tabs.first().at(0).value<pageType>()), kind);
    QCOMPARE(tabs.first().at(1).toString(), text);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!menu.isVisible());
}

void TitleButtonsTest::aboutEntryShowsTheVersionAnswer_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "close";
    QTest::newRow("escape") << "escape";
    QTest::newRow("second answer while open") << "second answer";
}

void TitleButtonsTest::aboutEntryShowsTheVersionAnswer()
{
    QFETCH(QString, how);
    FakeMarket &fake = legacyMarket();
    SystemSetting menu;
    QSignalSpy finished(&menu, &SystemSetting::finish_syssetting);
    QSignalSpy tip(&menu, &SystemSetting::setShowNewTip);
    menu.showAndRaise();
    const int asked = fake.requestCount(FakeMarket::routerPath(LoginRoutes::versionMethod));
    QString shownVersion;
    answerAbout([&](AboutToraviDlg *dialog) {
        shownVersion = dialog->findChild<QLabel *>(QStringLiteral("label_cur_ver_num"))->text();
        if (how == QLatin1String("second answer"))
            menu.versionInfo(QStringLiteral("9.9.9.9"), QString());
        if (how == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                              Qt::LeftButton);
    });
    QTest::mouseClick(entry(&menu, "pushButton_AboutToravi"), Qt::LeftButton);
    QVERIFY(menu.aboutRequested());
    // The marketplace answers the version query; the dialog shows it and is closed.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.first().at(0).toInt(), 4);
    QCOMPARE(fake.requestCount(FakeMarket::routerPath(LoginRoutes::versionMethod)), asked + 1);
    QCOMPARE(shownVersion, QStringLiteral("版本：") + CommonData::getInstance()->getSystermInfo());
    QVERIFY(!menu.aboutRequested());
    QTRY_VERIFY(!menu.isVisible());
    QTRY_COMPARE(tip.count(), 1);
    QCOMPARE(tip.first().at(0).toBool(), false);
    QVERIFY(shownWindows<AboutToraviDlg>().isEmpty());
    QCOMPARE(finished.count(), 1);
}

void TitleButtonsTest::versionAnswerWithoutTheAboutEntryShowsNothing()
{
    SystemSetting menu;
    QSignalSpy finished(&menu, &SystemSetting::finish_syssetting);
    menu.versionInfo(QStringLiteral("1.0.0.0"), QStringLiteral("https://up.toravi.example/u"));
    QVERIFY(shownWindows<AboutToraviDlg>().isEmpty());
    QCOMPARE(finished.count(), 0);
}

void TitleButtonsTest::newVersionDotSitsOnTheAboutEntryAndTheButton()
{
    OperationWidget ops;
    ops.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ops));
    auto *button = ops.findChild<QPushButton *>(QStringLiteral("system_menum_pb"));
    auto *about = entry(ops.systemSetting(), "pushButton_AboutToravi");
    ops.popSystemSettingMenu();
    QTRY_VERIFY(about->isVisible());
    const QPoint aboutDot(7, about->height() / 2);
    const QPoint buttonDot(button->width() - 3, 5);
    QVERIFY(!hasRedAt(about, aboutDot));
    QVERIFY(!hasRedAt(button, buttonDot));
    ops.setShowNewTip(true);
    QVERIFY(hasRedAt(about, aboutDot));
    QVERIFY(hasRedAt(button, buttonDot));
    QVERIFY(!hasRedAt(entry(ops.systemSetting(), "pushButton_syssetting"), aboutDot));
    ops.setShowNewTip(false);
    QVERIFY(!hasRedAt(about, aboutDot));
    ops.systemSetting()->hide();
}

TORAVI_TEST_CLASS(TitleButtonsTest)
#include "TitleButtonsTest.moc"
