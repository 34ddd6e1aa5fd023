/*
 * Opens the top-level windows one per data row and checks that the title has a Chinese character
 * and is neither the class name nor the object name. A row holds a function that opens its window;
 * the test starts a TitleWalk, calls the function and waits until the walk has seen something. The
 * walk polls from a timer, so it also runs inside the loop of a modal dialog, and its closing the
 * dialog is what lets that opener return. It therefore has to exist before the opener is called.
 */
#include "tests/support/TestSupport.h"

#include "FrameMarket.h"
#include "appcenter/AppFullTipsDialog.h"
#include "appcenter/ServiceAuthorityAccountDlg.h"
#include "appcenter/ServiceAuthorityDlg.h"
#include "login/mac_LogInTipsWidget.h"
#include "services/WindowManager.h"
#include "services/WindowOpeners.h"
#include "settings/AboutToraviWindow.h"
#include "settings/AgencySetDlg.h"
#include "settings/skinManageWindow.h"
#include "trade/detail/LogisticsDynamicFloatWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "web/webDownloadRecord.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/QCusToolTip.h"
#include "widgets/ToraviHintBox.h"
#include "widgets/ToraviHintDialog.h"
#include "widgets/WaitDialog.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// Lets the function type travel in a QVariant, as the data table and QFETCH need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {
// True as soon as one character lies in the basic block of Chinese ideographs, so a mixed title
// passes: 中 is U+4E2D and counts. Full-width punctuation such as U+FF0C lies outside, and an empty
// text gives false, which makes a missing title a fault.
bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// The visible top-level windows that were not there before; Qt's own menus and tool tips
// carry no title of ours.
QList<QWidget *> newWindows(const QList<QWidget *> &before)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // inherits() also matches base classes, so menus derived from QMenu are left out too. A
        // window still hidden is not returned now, but will be on a later call once it is visible.
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu")
            && !w->inherits("QTipLabel"))
            found << w;
    }
    return found;
}

// Looks at every window that opens, modal ones included (from inside their own loop), and
// closes it once its title was read.
class TitleWalk : public QObject
{
public:
    // Windows that exist at this moment, hidden ones included, never count as new. A walk has to
    // be made before the opener runs, and a window made earlier and only shown again is not looked
    // at.
    TitleWalk()
        : m_before(QApplication::topLevelWidgets())
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &TitleWalk::step);
        m_timer.start();
    }

    void step()
    {
        for (QWidget *window : newWindows(m_before)) {
            // Noted before it is read and closed, so a later tick cannot report the same window
            // twice. The loop runs over a separate list, which makes it fine to extend this one
            // here.
            m_before << window;
            const QString title = window->windowTitle();
            // Both values go in with one call, so a percent sign and digit within a title is not
            // taken for a placeholder.
            const QString what = QStringLiteral("%1 \"%2\"")
                                     .arg(QLatin1String(window->metaObject()->className()), title);
            m_seen << what;
            if (!hasChinese(title) || title == window->objectName()
                || title == QLatin1String(window->metaObject()->className()))
                m_faults << what;
            m_opened << window;
            window->close();
            // A window may refuse its close event and stay up. Hiding it takes it off the screen
            // and, for a QDialog, also ends exec(), without which the opener would never return.
            if (window && window->isVisible())
                window->hide();
        }
    }

    QStringList seen() const { return m_seen; }
    QStringList faults() const { return m_faults; }

    // Deletes what the openers left behind. Windows that deleted themselves on closing, or that
    // their opener deleted after exec(), have already turned null in the list and are passed over.
    ~TitleWalk() override
    {
        m_timer.stop();
        for (const QPointer<QWidget> &window : qAsConst(m_opened)) {
            // The toast is the kit's one instance; it deletes itself when closed.
            if (window && !window->inherits("QCusToolTip"))
                delete window.data();
        }
    }

private:
    QList<QWidget *> m_before;
    // Guarded pointers, because many owners may destroy a window between its closing and the end
    // of the walk.
    QList<QPointer<QWidget>> m_opened;
    QStringList m_seen;
    QStringList m_faults;
    QTimer m_timer;
};
} // namespace

// Every top-level window the task bar and the window list name carries a Chinese title of its
// own, never a class or object name.
class WindowTitlesTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { frameMarket(); }
    void topLevelWindowsHaveChineseTitles_data();
    void topLevelWindowsHaveChineseTitles();
};

// Only stores the openers: no window appears until the row itself runs, after this function has
// returned. That is why the lambdas capture the manager pointer by value. A further window is
// covered by adding a row; the column's name and type have to match the QFETCH in the test.
void WindowTitlesTest::topLevelWindowsHaveChineseTitles_data()
{
    QTest::addColumn<std::function<void()>>("open");
    WindowManager *windows = WindowManager::getInstance();
    QTest::newRow("download pop-up") << std::function<void()>([windows] {
        DownloadItemInfo_t item;
        item.recordId = QStringLiteral("title-test");
        item.filePath = QDir::tempPath() + QStringLiteral("/报表.csv");
        item.completedFlag = QStringLiteral("1");
        windows->openDownloadTipWindow(item);
    });
    // Nothing here keeps the pointer. The window either deletes itself when closed or is deleted
    // by the walk.
    QTest::newRow("about") << std::function<void()>(
        [] { (new AboutToraviWindow(nullptr))->show(); });
    QTest::newRow("preferences") << std::function<void()>(
        [windows] { windows->openSystemSetWindow(); });
    QTest::newRow("proxy") << std::function<void()>([windows] { windows->openProxySetWindow(); });
    QTest::newRow("authorisation failed") << std::function<void()>([windows] {
        windows->openAuthorizationFailedWindow(
            QStringLiteral("AuthorizationFailedWindow测试应用"), QString(), QString());
    });
    QTest::newRow("import notice") << std::function<void()>(
        [windows] { windows->openCommoditySuspensionWindow(true, 30, QString()); });
    QTest::newRow("trace pop-up") << std::function<void()>(
        [] { (new LogisticsDynamicFloatWidget(nullptr))->show(); });
    QTest::newRow("rewrite prompt")
        << std::function<void()>([windows] { windows->openCmRewriteFilePromptWindow(); });
    QTest::newRow("message center")
        << std::function<void()>([windows] { windows->openMessageCenterWindow(); });
    QTest::newRow("subscriptions")
        << std::function<void()>([windows] { windows->openMessageSubscriptionWindow(); });
    QTest::newRow("pushed message") << std::function<void()>([windows] {
        windows->openMessageTrayPopupWindow(QJsonObject {{"title", "新订单"}, {"content", "x"}});
    });
    QTest::newRow("network test") << std::function<void()>(
        [windows] { windows->openNetTestWindow(); });
    QTest::newRow("update check") << std::function<void()>(
        [windows] { windows->openCheckUpdateWindow(); });
    QTest::newRow("older about") << std::function<void()>(
        [windows] { windows->openers()->openAboutToraviDlg(QStringLiteral("9.9.9"), QString()); });
    QTest::newRow("authorisation") << std::function<void()>([windows] {
        windows->openAuthorizationWindow(QStringLiteral("AuthorizationWindow测试应用"),
                                         QStringLiteral("key"));
    });
    QTest::newRow("picture picker")
        << std::function<void()>([windows] { windows->openCommodityChoosePhotoWindow(); });
    QTest::newRow("goods import") << std::function<void()>(
        [windows] { windows->openCommodityImportWindow(); });
    QTest::newRow("proxy test") << std::function<void()>([] { (new AgencySetDlg)->show(); });
    QTest::newRow("skins") << std::function<void()>([] { (new skinManageWindow)->show(); });
    QTest::newRow("service consent")
        << std::function<void()>([] { (new ServiceAuthorityDlg)->show(); });
    QTest::newRow("service accounts") << std::function<void()>(
        [] { (new ServiceAuthorityAccountDlg(QStringLiteral("order-1")))->show(); });
    QTest::newRow("shortcut row full")
        << std::function<void()>([] { (new AppFullTipsDialog)->show(); });
    // The prompts and the toast of the kit and of the login.
    QTest::newRow("login error prompt") << std::function<void()>([] {
        auto *prompt = new mac_LogInTipsWidget(nullptr);
        prompt->showErrorMsgDlg(QStringLiteral("用户名或密码错误"));
        prompt->show();
    });
    QTest::newRow("toast") << std::function<void()>([] {
        QCusToolTip::getInstance()->setShowText(QPoint(300, 300), QStringLiteral("已保存"), 3000);
    });
    // Modal ones as their callers run them: kept past exec(), then deleted.
    QTest::newRow("question") << std::function<void()>([] {
        auto *box = new MessageBoxTipsWindow;
        // With the attribute on, closing would destroy the box, and the delete after exec() would
        // hit it a second time.
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->setMessageBoxContent(QStringLiteral("确定退出程序？"));
        // Blocks until the walk's timer, running in this nested loop, closes the box.
        box->exec();
        delete box;
    });
    QTest::newRow("exit question") << std::function<void()>([] {
        auto *box = new ToraviHintBox;
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->exec();
        delete box;
    });
    QTest::newRow("hint") << std::function<void()>([] { (new ToraviHintDialog)->show(); });
    QTest::newRow("tips frame") << std::function<void()>(
        [] { (new BasicTipsWidget(QStringLiteral("TitleTips")))->show(); });
    QTest::newRow("waiting") << std::function<void()>([] {
        auto *wait = new WaitDialog;
        wait->setAttribute(Qt::WA_DeleteOnClose, false);
        // Shown only when a wait outlasts its delay: let the delay pass at once.
        QTimer::singleShot(0, wait->showTimer(), [wait] {
            QMetaObject::invokeMethod(wait->showTimer(), "timeout");
        });
        wait->exec();
        delete wait;
    });
}

// The walk is a local object, so its cleanup also runs when a failing check returns early.
void WindowTitlesTest::topLevelWindowsHaveChineseTitles()
{
    QFETCH(std::function<void()>, open);
    TitleWalk walk;
    open();
    // Keeps the event loop turning for windows that were merely shown, whose first tick comes
    // after open() has returned. It also fails a row that opened nothing, which would otherwise
    // pass with an empty list of faults.
    QTRY_VERIFY(!walk.seen().isEmpty());
    QVERIFY2(walk.faults().isEmpty(), qPrintable(walk.faults().join(QStringLiteral(", "))));
}

TORAVI_TEST_CLASS(WindowTitlesTest)
#include "WindowTitlesTest.moc"
