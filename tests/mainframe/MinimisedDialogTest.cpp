#include "tests/support/OpenboxDisplay.h"
#include "tests/support/TestSupport.h"

#include "commodity/manager/CommodityManagerSearchDialog.h"
#include "mainframe/TrayManagement.h"
#include "services/WindowManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWidget>

#include <memory>

namespace {
QAction *entry(const QString &title)
{
    for (QAction *action : WindowManager::getInstance()->dockMenu()->actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}
} // namespace

// A modal dialog minimised with its own "—" blocks every other window of the program: the
// window list, a click on the blocked workbench and the tray icon bring it back.
class MinimisedDialogTest : public QObject
{
    Q_OBJECT
private slots:
    void minimisedModalDialogComesBack_data();
    void minimisedModalDialogComesBack();
};

void MinimisedDialogTest::minimisedModalDialogComesBack_data()
{
    QTest::addColumn<bool>("openbox");
    QTest::newRow("bare display") << false;
    QTest::newRow("openbox") << true;
}

void MinimisedDialogTest::minimisedModalDialogComesBack()
{
    QFETCH(bool, openbox);
    OpenboxDisplay manager;
    if (openbox && !manager.start())
        QSKIP(qPrintable(manager.failure()));
    WindowManager::getInstance();
    QWidget workbench;
    workbench.setWindowTitle(QStringLiteral("Toravi助手"));
    workbench.resize(800, 600);
    workbench.show();
    QVERIFY(QTest::qWaitForWindowExposed(&workbench));

    // 高级搜索, asked as the goods page asks it: modal, with its minimise button.
    auto dialog = std::make_unique<CommodityManagerSearchDialog>();
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *minimise = dialog->findChild<QPushButton *>(QStringLiteral("sysMin"));
    QVERIFY(minimise);
    const auto minimised = [&] {
        QTest::mouseClick(minimise, Qt::LeftButton);
        return QTest::qWaitFor([&] { return dialog->isMinimized(); });
    };

    // From the window list.
    QVERIFY(minimised());
    QAction *listed = entry(QStringLiteral("高级搜索"));
    QVERIFY(listed);
    QVERIFY(listed->isEnabled());
    QVERIFY(!listed->isChecked());
    listed->trigger();
    QTRY_VERIFY(!dialog->isMinimized());
    QTRY_VERIFY(dialog->isActiveWindow());

    // The desktop activating the blocked workbench, as a click on it does.
    QVERIFY(minimised());
    workbench.activateWindow();
    QTRY_VERIFY(!dialog->isMinimized());
    QTRY_VERIFY(dialog->isActiveWindow());

    // The tray icon.
    QVERIFY(minimised());
    TrayManagement tray;
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    QTRY_VERIFY(!dialog->isMinimized());
    QTRY_VERIFY(dialog->isActiveWindow());
    // The dialog itself, not the window list over it.
    QVERIFY(!QApplication::activePopupWidget());

    dialog.reset();
    QVERIFY(!entry(QStringLiteral("高级搜索")));
}

TORAVI_TEST_CLASS(MinimisedDialogTest)
#include "MinimisedDialogTest.moc"
