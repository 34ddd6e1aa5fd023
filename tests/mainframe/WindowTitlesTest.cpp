#include "tests/support/TestSupport.h"

#include "services/WindowManager.h"
#include "settings/AboutToraviWindow.h"
#include "trade/detail/LogisticsDynamicFloatWidget.h"
#include "trade/detail/TradeInfoWidget.h"
#include "web/webDownloadRecord.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {
bool hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// The visible top-level windows that were not there before.
QList<QWidget *> newWindows(const QList<QWidget *> &before)
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu")
            && !w->inherits("QCusToolTip"))
            found << w;
    }
    return found;
}
} // namespace

// Every top-level window the task bar and the window list name carries a Chinese title of its
// own, never a class or object name.
class WindowTitlesTest : public QObject
{
    Q_OBJECT
private slots:
    void topLevelWindowsHaveChineseTitles_data();
    void topLevelWindowsHaveChineseTitles();
};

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
}

void WindowTitlesTest::topLevelWindowsHaveChineseTitles()
{
    QFETCH(std::function<void()>, open);
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    open();
    QList<QWidget *> opened;
    QTRY_VERIFY(!(opened = newWindows(before)).isEmpty());
    for (QWidget *window : qAsConst(opened)) {
        const QString title = window->windowTitle();
        const QString what = QStringLiteral("%1 \"%2\"")
                                 .arg(QLatin1String(window->metaObject()->className()), title);
        QVERIFY2(hasChinese(title), qPrintable(what));
        QVERIFY2(title != window->objectName(), qPrintable(what));
        QVERIFY2(title != QLatin1String(window->metaObject()->className()), qPrintable(what));
    }
    QList<QPointer<QWidget>> guards;
    for (QWidget *window : qAsConst(opened)) {
        guards << window;
        window->close();
    }
    for (const QPointer<QWidget> &guard : qAsConst(guards)) {
        if (guard && guard->isVisible())
            guard->hide();
        delete guard.data();
    }
}

TORAVI_TEST_CLASS(WindowTitlesTest)
#include "WindowTitlesTest.moc"
