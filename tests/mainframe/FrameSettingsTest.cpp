#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "app/CommonData.h"
#include "mainframe/MacFrame.h"
#include "mainframe/TrayManagement.h"
#include "settings/LoginSettingDlg.h"
#include "settings/skinManageWindow.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {
void setLogin(int logType, int logStatus)
{
    userinfo_t info;
    info.userName = QStringLiteral("demo");
    info.accountName = QStringLiteral("demo");
    info.roleType = QStringLiteral("01");
    info.supplierType = QStringLiteral("C");
    info.logType = logType;
    info.logStatus = logStatus;
    CommonData::getInstance()->setUserInfo(info);
}

template<typename Window> QList<Window *> openWindows()
{
    QList<Window *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget))
            found.append(window);
    }
    return found;
}

QString shownPage(LoginSettingDlg *dialog)
{
    return dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
        ->currentWidget()
        ->objectName();
}
} // namespace

// The settings dialog and the skin chooser that the main window opens, one of each at a time.
class FrameSettingsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void settingsDialogIsOneAndShowsTheAskedPage();
    void autorunFollowsTheLogin_data();
    void autorunFollowsTheLogin();
    void finishedDialogIsDeletedAndTheNextOpeningMakesANewOne();
    void skinWindowIsOneAndForgottenWhenClosed();

private:
    std::unique_ptr<MacFrame> m_frame;
};

void FrameSettingsTest::initTestCase()
{
    frameMarket();
    setLogin(2, 0);
    m_frame = std::make_unique<MacFrame>();
}

void FrameSettingsTest::cleanupTestCase()
{
    m_frame.reset();
}

void FrameSettingsTest::cleanup()
{
    // Each case starts with neither window open and a run that may still offer automatic login.
    if (LoginSettingDlg *dialog = m_frame->settingDialog()) {
        QPointer<LoginSettingDlg> gone(dialog);
        dialog->reject();
        QTRY_VERIFY(gone.isNull());
    }
    if (skinManageWindow *skins = m_frame->skinWindow()) {
        QPointer<skinManageWindow> gone(skins);
        skins->close();
        QTRY_VERIFY(gone.isNull());
    }
    LoginSettingDlg::is_autorun = true;
}

void FrameSettingsTest::settingsDialogIsOneAndShowsTheAskedPage()
{
    QVERIFY(!m_frame->settingDialog());
    // The tray's settings button opens it on the general page.
    emit m_frame->tray()->systermSetting();
    LoginSettingDlg *dialog = m_frame->settingDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->parent());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("系统设置"));
    QCOMPARE(shownPage(dialog), QStringLiteral("page"));

    // Hidden (as its OK and Cancel do), it comes back, the same dialog, on the page asked for.
    dialog->hide();
    QVERIFY(QMetaObject::invokeMethod(m_frame.get(), "systermSetting", Q_ARG(int, 3)));
    QCOMPARE(m_frame->settingDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(shownPage(dialog), QStringLiteral("page_4"));
    m_frame->systermSetting(2);
    QCOMPARE(shownPage(dialog), QStringLiteral("page_3"));
    QCOMPARE(openWindows<LoginSettingDlg>().size(), 1);
}

void FrameSettingsTest::autorunFollowsTheLogin_data()
{
    QTest::addColumn<int>("logType");
    QTest::addColumn<int>("logStatus");
    QTest::addColumn<bool>("offered");
    QTest::newRow("automatic login") << 1 << 0 << true;
    QTest::newRow("automatic login saved") << 2 << 2 << true;
    QTest::newRow("both") << 1 << 2 << true;
    QTest::newRow("password, remembered") << 2 << 1 << false;
    QTest::newRow("qr code") << 3 << 0 << false;
}

void FrameSettingsTest::autorunFollowsTheLogin()
{
    QFETCH(int, logType);
    QFETCH(int, logStatus);
    QFETCH(bool, offered);
    setLogin(logType, logStatus);
    // On the network page: the general page asks the login kind again when it is shown.
    m_frame->systermSetting(1);
    QCOMPARE(LoginSettingDlg::is_autorun, offered);

    // The flag is taken once, when the dialog is made; reopening it does not ask again.
    setLogin(3, 0);
    m_frame->systermSetting(1);
    QCOMPARE(LoginSettingDlg::is_autorun, offered);
}

void FrameSettingsTest::finishedDialogIsDeletedAndTheNextOpeningMakesANewOne()
{
    m_frame->systermSetting(1);
    QPointer<LoginSettingDlg> first = m_frame->settingDialog();
    QVERIFY(first);
    QCOMPARE(shownPage(first), QStringLiteral("page_2"));
    first->done(QDialog::Accepted);
    QVERIFY(!m_frame->settingDialog());
    QTRY_VERIFY(first.isNull());

    m_frame->systermSetting(0);
    LoginSettingDlg *second = m_frame->settingDialog();
    QVERIFY(second);
    QVERIFY(second->isVisible());
    QCOMPARE(shownPage(second), QStringLiteral("page"));
    QCOMPARE(openWindows<LoginSettingDlg>().size(), 1);
}

void FrameSettingsTest::skinWindowIsOneAndForgottenWhenClosed()
{
    // Nothing connects to it: it is reached by name only.
    QVERIFY(QMetaObject::invokeMethod(m_frame.get(), "skinSetting"));
    QPointer<skinManageWindow> skins = m_frame->skinWindow();
    QVERIFY(skins);
    QVERIFY(!skins->parent());
    QVERIFY(skins->isVisible());
    QCOMPARE(skins->windowTitle(), QStringLiteral("皮肤设置"));
    QCOMPARE(skins->size(), QSize(641, 446));

    QVERIFY(QMetaObject::invokeMethod(m_frame.get(), "skinSetting"));
    QCOMPARE(m_frame->skinWindow(), skins.data());
    QCOMPARE(openWindows<skinManageWindow>().size(), 1);

    skins->close();
    QVERIFY(!m_frame->skinWindow());
    QTRY_VERIFY(skins.isNull());
    QVERIFY(QMetaObject::invokeMethod(m_frame.get(), "skinSetting"));
    QVERIFY(m_frame->skinWindow());
    QVERIFY(m_frame->skinWindow()->isVisible());
}

TORAVI_TEST_CLASS(FrameSettingsTest)
#include "FrameSettingsTest.moc"
