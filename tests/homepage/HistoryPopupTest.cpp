#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "app/StorUsedHisData.h"
#include "homepage/AppItemFrame.h"
#include "homepage/HisCategoryWidget.h"
#include "homepage/MenuItemFrame.h"
#include "homepage/UseHisAccess.h"
#include "homepage/UseHisWidget.h"
#include "mainframe/PluginSet.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

UseHisDataStr history(int keys, int menus, int apps)
{
    UseHisDataStr data;
    for (int i = 0; i < keys; ++i)
        data.usedKeys << QStringLiteral("键%1").arg(i);
    for (int i = 0; i < menus; ++i)
        data.usedMenus.append({QStringLiteral("菜单%1").arg(i), QStringLiteral("m%1").arg(i)});
    for (int i = 0; i < apps; ++i)
        data.usedApps.append({QStringLiteral("应用%1").arg(i), QStringLiteral("%1").arg(i), 1});
    return data;
}

QList<HisCategoryWidget *> sections(UseHisWidget &popup)
{
    return popup.contentWidget()->findChildren<HisCategoryWidget *>();
}

void press(QWidget *widget)
{
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

} // namespace

class HistoryPopupTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heightsFollowTheSections_data();
    void heightsFollowTheSections();
    void menuGridSpreadsOverTheSection();
    void keysFillOneLineAndComeBackWhole();
    void keysThatDoNotFitGoWithThePopup();
    void menuPressAsksToCloseEvenWhenUnknown();
    void unknownAppWarnsAndStays();
    void clearRowEmptiesTheHistory();
};

void HistoryPopupTest::initTestCase()
{
    if (CommonData::getInstance()->getUserInfo().userName.isEmpty()) {
        userinfo_t info;
        info.userName = QStringLiteral("his_shop");
        CommonData::getInstance()->setUserInfo(info);
    }
}

void HistoryPopupTest::heightsFollowTheSections_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("apps");
    QTest::addColumn<int>("popupHeight");
    QTest::addColumn<QList<int>>("sectionHeights");
    QTest::newRow("empty") << 0 << 0 << 0 << 46 << QList<int>();
    QTest::newRow("one key") << 1 << 0 << 0 << 120 << QList<int> {74};
    QTest::newRow("five menus") << 0 << 5 << 0 << 120 << QList<int> {74};
    QTest::newRow("six menus") << 0 << 6 << 0 << 150 << QList<int> {104};
    QTest::newRow("everything") << 3 << 7 << 2 << 351 << QList<int> {74, 104, 127};
}

void HistoryPopupTest::heightsFollowTheSections()
{
    QFETCH(int, keys);
    QFETCH(int, menus);
    QFETCH(int, apps);
    QFETCH(int, popupHeight);
    QFETCH(QList<int>, sectionHeights);
    UseHisWidget popup;
    popup.setData(history(keys, menus, apps));
    QCOMPARE(popup.height(), popupHeight);
    QList<int> heights;
    for (HisCategoryWidget *section : sections(popup))
        heights << section->height();
    QCOMPARE(heights, sectionHeights);
    QCOMPARE(popup.deleteFrame()->nameLabel()->text(), QStringLiteral("删除历史记录"));
    if (menus > 5)
        QCOMPARE(sections(popup).value(keys ? 1 : 0)->itemArea()->height(), 55);
}

void HistoryPopupTest::menuGridSpreadsOverTheSection()
{
    UseHisWidget popup;
    popup.setData(history(0, 10, 11));
    HisCategoryWidget *menus = sections(popup).at(0);
    QCOMPARE(menus->width(), 900);
    QCOMPARE(menus->gridLayout()->horizontalSpacing(), 41);
    QCOMPARE(menus->findChildren<MenuItemFrame *>().size(), 10);
    // Eleven apps stored: ten tiles.
    QCOMPARE(sections(popup).at(1)->findChildren<AppItemFrame *>().size(), 10);
    QCOMPARE(sections(popup).at(1)->rowLayout()->spacing(), 25);
}

void HistoryPopupTest::keysFillOneLineAndComeBackWhole()
{
    UseHisWidget popup;
    UseHisDataStr data;
    const QString longText = QString(200, QChar(0x5546));
    data.usedKeys << longText;
    for (int i = 0; i < 60; ++i)
        data.usedKeys << QStringLiteral("短%1").arg(i);
    popup.setData(data);
    HisCategoryWidget *keys = sections(popup).at(0);
    const QVector<QPushButton *> buttons = popup.keyButtons();
    QVERIFY(buttons.first()->text().endsWith(QChar(0x2026)));
    QVERIFY(buttons.first()->text().size() < longText.size());
    // Counting stops at the first button that would pass the section's width.
    int used = 40;
    int placed = 0;
    for (QPushButton *button : buttons) {
        if (keys->rowLayout()->indexOf(button) < 0)
            break;
        used += button->width() + 10;
        ++placed;
    }
    QVERIFY(used <= 900);
    QVERIFY(placed < buttons.size());
    QVERIFY(used + buttons.at(placed)->width() + 10 > 900);
    QSignalSpy key(&popup, &UseHisWidget::hisKey);
    buttons.first()->click();
    QCOMPARE(key.value(0).value(0).toString(), longText);

    // Widening the shown pop-up brings more text in. Counted in characters, not keys: the long
    // key is elided to the wider row as well and may leave no room for the short one after it.
    const auto shownText = [&] {
        int count = 0;
        for (QPushButton *button : buttons) {
            if (keys->rowLayout()->indexOf(button) >= 0)
                count += button->text().remove(QChar(0x2026)).size();
        }
        return count;
    };
    const int before = shownText();
    popup.show();
    // Resized before the server maps it, the window can be set back to its first size.
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    popup.resize(1416, popup.height());
    QTRY_COMPARE(popup.width(), 1416);
    // 500 pixels more hold about forty more characters of 12 pixels.
    QTRY_VERIFY2(shownText() > before + 30,
                 qPrintable(QStringLiteral("section %1 wide, content %2, %3 characters shown of %4")
                                .arg(keys->width())
                                .arg(popup.contentWidget()->width())
                                .arg(shownText())
                                .arg(before)));
}

void HistoryPopupTest::keysThatDoNotFitGoWithThePopup()
{
    // A key button that no row took and nothing owns is a window of its own.
    const auto looseButtons = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<QPushButton *>(widget) != nullptr;
        return count;
    };
    const int before = looseButtons();
    for (int opening = 0; opening < 3; ++opening) {
        QPointer<UseHisWidget> popup = new UseHisWidget;
        popup->setData(history(30, 0, 0));
        popup->show();
        const QVector<QPushButton *> buttons = popup->keyButtons();
        QCOMPARE(buttons.size(), 30);
        HisCategoryWidget *keys = sections(*popup).at(0);
        int unplaced = 0;
        for (QPushButton *button : buttons) {
            if (keys->rowLayout()->indexOf(button) >= 0)
                continue;
            ++unplaced;
            QVERIFY(!button->isVisible());
        }
        QVERIFY(unplaced > 0);
        popup->close();
        QTRY_VERIFY(!popup);
        QCOMPARE(looseButtons(), before);
    }
}

void HistoryPopupTest::menuPressAsksToCloseEvenWhenUnknown()
{
    auto *popup = new UseHisWidget;
    popup->setData(history(0, 1, 0));
    QSignalSpy close(popup, &UseHisWidget::closeOp);
    MenuItemFrame *entry = sections(*popup).at(0)->findChild<MenuItemFrame *>();
    press(entry->nameLabel());
    QCOMPARE(close.count(), 1);
    QCOMPARE(PluginSet::getInstance()->lastReport(), QStringList({"CKSS", "ZJCD", "m0", "搜索"}));
    // Closing deletes the pop-up.
    QPointer<UseHisWidget> guard(popup);
    popup->close();
    QTRY_VERIFY(!guard);
}

void HistoryPopupTest::unknownAppWarnsAndStays()
{
    UseHisWidget popup;
    popup.setData(history(0, 0, 1));
    QSignalSpy close(&popup, &UseHisWidget::closeOp);
    QSignalSpy warn(&popup, &UseHisWidget::warningHint);
    AppItemFrame *tile = sections(popup).at(0)->findChild<AppItemFrame *>();
    QTest::mouseRelease(tile->nameLabel(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QCOMPARE(warn.count(), 1);
    QCOMPARE(close.count(), 0);
    QCOMPARE(PluginSet::getInstance()->lastReport(), QStringList({"CKSS", "ZJYY", "0", "搜索"}));
}

void HistoryPopupTest::clearRowEmptiesTheHistory()
{
    StorUsedHisData *store = StorUsedHisData::getInstance();
    store->addSearchKey(QStringLiteral("清除前"));
    store->addMenuItem(QStringLiteral("菜单"), QStringLiteral("m1"));
    store->addAppItem(QStringLiteral("应用"), QStringLiteral("a1"), 1);
    UseHisDataStr before;
    UseHisAccess::getInstance()->getUseHisData(before);
    QVERIFY(!before.usedKeys.isEmpty());
    UseHisWidget popup;
    popup.setData(before);
    QSignalSpy close(&popup, &UseHisWidget::closeOp);
    press(popup.deleteFrame());
    QCOMPARE(close.count(), 1);
    UseHisDataStr after;
    UseHisAccess::getInstance()->getUseHisData(after);
    QVERIFY(after.usedKeys.isEmpty());
    QVERIFY(after.usedMenus.isEmpty());
    QVERIFY(after.usedApps.isEmpty());
}

TORAVI_TEST_CLASS(HistoryPopupTest)
#include "HistoryPopupTest.moc"
