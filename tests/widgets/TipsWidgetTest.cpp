/*
 * Checks the tips dialog and the message box built on it: named parts, painting, size and
 * position, button routing, exec() results, and the window registry. Dialogs that close are
 * allocated with new and watched through a QPointer, because closing deletes them; those on the
 * stack are never closed. A modal box blocks in exec(), so execWith() queues the click beforehand
 * and the box's own loop delivers it. Repainting, moving and deletion pass through the event loop
 * and are polled where needed.
 */
#define QTEST_QPA_MOUSE_HANDLING
#include "tests/support/TestSupport.h"

#include "services/WindowManager.h"
#include "widgets/BasicTipsWidget.h"
#include "widgets/MessageBoxTipsWindow.h"
#include "widgets/QuestionLook.h"
#include "widgets/mac_FunctionBtn.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {
// Replaces both handlers with counters, so a click is recorded and the window stays open. That is
// what allows these objects on the stack: the base class is deleted on close, and its default
// cancel closes.
class CountingTips : public BasicTipsWidget
{
public:
    CountingTips()
        : BasicTipsWidget(QStringLiteral("CountingTips"))
    { }
    int saves = 0;
    int cancels = 0;

    void onSaveWindow() override { ++saves; }
    void onCancelWindow() override { ++cancels; }
};

// Finds the close button inside the strip. The result is null when the dialog has no strip or the
// strip has no such button.
QPushButton *stripClose(QWidget *dialog)
{
    auto *strip = dialog->findChild<mac_FunctionBtn *>();
    return strip ? strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"))
                 : nullptr;
}

// Runs the box modally and acts on it once its loop is running.
int execWith(MessageBoxTipsWindow *box, const std::function<void()> &act)
{
    // Queued before exec() is entered, so it fires inside the box's loop; called after exec() it
    // would come too late. The box is the timer's context object, so the callback is dropped if
    // the box dies first. Waiting for exposure matters because the mouse helpers need a native
    // window.
    QTimer::singleShot(0, box, [box, act] {
        if (QTest::qWaitForWindowExposed(box))
            act();
    });
    return box->exec();
}

// Half of what the window leaves free in each direction: in an available area of 1920 by 1040, a
// 420 by 300 window belongs at (750, 370).
QPoint screenCentreFor(QSize size)
{
    const QRect available = QGuiApplication::screens().first()->availableGeometry();
    return QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
}
} // namespace

class TipsWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void formHasTheNamedParts();
    void closeStripSitsTopLeftAndCancels();
    void buttonsReachTheVirtualHandlers();
    void defaultCancelClosesAndDeletes();
    void resizingRecentresOnTheMainScreen();
    void frameAndTitleArePainted();
    void messageBoxPaintsItsFrameUnderAnyName_data();
    void messageBoxPaintsItsFrameUnderAnyName();
    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void closingOneBoxKeepsTheOtherRegistered();
    void iconPadsTheMessage();
    void longMessageWrapsAndGrowsInHeight();
};

void TipsWidgetTest::formHasTheNamedParts()
{
    auto *tips = new BasicTipsWidget(QStringLiteral("FormProbe"));
    // The object name is fixed; the name given to the constructor does not show up here.
    QCOMPARE(tips->objectName(), QStringLiteral("BasicTipsWidget"));
    QCOMPARE(tips->size(), QSize(400, 236));
    for (const char *name : {"titleWidget",
                             "titleLabel",
                             "bodyWidget",
                             "bottomWidget",
                             "progresstext",
                             "saveBtn",
                             "cancelBtn",
                             "sysMin",
                             "sysClose"})
        QVERIFY2(tips->findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(tips->getSaveBtnPointer()->text(), QStringLiteral("确定"));
    QCOMPARE(tips->getCancelBtnPointer()->text(), QStringLiteral("取消"));
    // The minimise button exists in the form but starts hidden.
    QVERIFY(tips->findChild<QWidget *>(QStringLiteral("sysMin"))->isHidden());
    QVERIFY(tips->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(tips->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    tips->setTitleName(QStringLiteral("导入商品"));
    QCOMPARE(tips->findChild<QLabel *>(QStringLiteral("titleLabel"))->text(),
             QStringLiteral("导入商品"));
    QCOMPARE(tips->windowTitle(), QStringLiteral("导入商品"));
    // The dialog was never closed, so its delete-on-close attribute has not taken effect and it is
    // freed by hand.
    delete tips;
}

void TipsWidgetTest::closeStripSitsTopLeftAndCancels()
{
    CountingTips tips;
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    auto *strip = tips.findChild<mac_FunctionBtn *>();
    QVERIFY(strip);
    QCOMPARE(strip->geometry(), QRect(18, 20, 14, 12));
    QTest::mouseClick(stripClose(&tips), Qt::LeftButton);
    // Closing by the strip counts as a cancel and must not touch the save handler.
    QCOMPARE(tips.cancels, 1);
    QCOMPARE(tips.saves, 0);
}

void TipsWidgetTest::buttonsReachTheVirtualHandlers()
{
    CountingTips tips;
    // sysClose has to be visible before the third click below can reach it.
    tips.setCloseBtnVisible(true);
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    QTest::mouseClick(tips.getSaveBtnPointer(), Qt::LeftButton);
    QTest::mouseClick(tips.getCancelBtnPointer(), Qt::LeftButton);
    QTest::mouseClick(tips.findChild<QPushButton *>(QStringLiteral("sysClose")), Qt::LeftButton);
    QCOMPARE(tips.saves, 1);
    // The cancel button and sysClose both end in onCancelWindow(), hence two cancels against one
    // save.
    QCOMPARE(tips.cancels, 2);
}

void TipsWidgetTest::defaultCancelClosesAndDeletes()
{
    QPointer<BasicTipsWidget> tips = new BasicTipsWidget(QStringLiteral("DefaultCancelProbe"));
    tips->show();
    QVERIFY(QTest::qWaitForWindowExposed(tips));
    QTest::mouseClick(stripClose(tips), Qt::LeftButton);
    // The QPointer turns null once the dialog is destroyed, which happens later from the event
    // loop, so it is polled.
    QTRY_VERIFY(tips.isNull());
    // The registry must drop the name as well, or a later lookup would return a deleted window.
    // The key is the name given to the constructor.
    QVERIFY(!WindowManager::getInstance()->findWindowName(QStringLiteral("DefaultCancelProbe")));
}

void TipsWidgetTest::resizingRecentresOnTheMainScreen()
{
    CountingTips tips;
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    // The dialog is first moved away from the centre and the move awaited. Otherwise it might
    // already stand in the right place, or the late move could undo the centring.
    tips.move(3, 4);
    QTRY_COMPARE(tips.pos(), QPoint(3, 4));
    tips.resize(420, 300);
    QTRY_COMPARE(tips.pos(), screenCentreFor(QSize(420, 300)));
}

void TipsWidgetTest::frameAndTitleArePainted()
{
    CountingTips tips;
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    const QImage image = tips.grab().toImage();
    // The shadow frame is translucent at the very corner, the title bar grey and the bottom bar
    // white with its top line.
    QVERIFY(qAlpha(image.pixel(0, 0)) < 40);
    QCOMPARE(QColor(image.pixel(200, 12)), QColor(QStringLiteral("#F8F8F8")));
    // Both samples count from the lower edge: in a 236 px high picture they fall on row 216,
    // inside the white bar, and on row 182, its top line.
    QCOMPARE(QColor(image.pixel(30, image.height() - 20)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(30, image.height() - 8 - 46)), QColor(QStringLiteral("#eeeeee")));
}

void TipsWidgetTest::messageBoxPaintsItsFrameUnderAnyName_data()
{
    QTest::addColumn<QString>("name");
    // An empty name stands for leaving the object name as the constructor set it.
    QTest::newRow("its own name") << QString();
    QTest::newRow("the goods update question") << QStringLiteral("commodityUpdatePrompt");
}

void TipsWidgetTest::messageBoxPaintsItsFrameUnderAnyName()
{
    QFETCH(QString, name);
    QPointer<MessageBoxTipsWindow> box = new MessageBoxTipsWindow;
    // Renaming must not cost the box its frame, so the name is changed before it is shown and
    // painted.
    if (!name.isEmpty())
        box->setObjectName(name);
    box->setMessageBoxContent(QStringLiteral("检测到商品信息有更新，是否下载最新的商品数据"));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    const QImage image = box->grab().toImage();
    QVERIFY(qAlpha(image.pixel(0, 0)) < 40);
    QCOMPARE(QColor(image.pixel(200, 12)), QColor(QStringLiteral("#F8F8F8")));
    // Around the message the body is white: the text reads with and without a compositor.
    auto *message = box->findChild<QLabel *>(QStringLiteral("messageLabel"));
    // The picture covers the whole box, so the label's corner is mapped into box coordinates
    // first.
    const QRect area(message->mapTo(box, QPoint(0, 0)), message->size());
    // The glyphs themselves are not white, so more than half of the area is asked for and not all
    // of it. qRgb() has full alpha, so a see-through white pixel does not count.
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            white += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    }
    QVERIFY(white > area.width() * area.height() / 2);
    delete box;
}

void TipsWidgetTest::messageBoxAnswers_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("singleButton");
    QTest::addColumn<int>("answer");
    // Yes answers 0; no and the title-bar close both answer -1. A caller therefore has to treat a
    // closed box as a refusal, also when it shows a single button.
    QTest::newRow("是") << "yes" << false << 0;
    QTest::newRow("否") << "no" << false << -1;
    QTest::newRow("title-bar close") << "close" << false << -1;
    QTest::newRow("single button 确认") << "yes" << true << 0;
    QTest::newRow("single button, closed") << "close" << true << -1;
    QTest::newRow("Escape key") << "escape" << false << -1;
}

void TipsWidgetTest::messageBoxAnswers()
{
    QFETCH(QString, press);
    QFETCH(bool, singleButton);
    QFETCH(int, answer);

    QPointer<MessageBoxTipsWindow> box = new MessageBoxTipsWindow;
    box->setMessageBoxContent(QStringLiteral("确定要取消上传吗？"));
    // The roles are the reverse of the getter names: yes sits on the cancel button and no on the
    // save button. The two text checks below pin this down, and swapping the getters would swap
    // the answers.
    auto *yes = qobject_cast<QPushButton *>(box->getCancelBtn());
    auto *no = qobject_cast<QPushButton *>(box->getSaveBtn());
    QCOMPARE(yes->text(), QStringLiteral("是"));
    QCOMPARE(no->text(), QStringLiteral("否"));
    // With a single button, no is hidden and yes is relabelled; its answer stays 0.
    if (singleButton) {
        no->hide();
        yes->setText(QStringLiteral("确认"));
    }
    QPushButton *target = press == QLatin1String("yes")
        ? yes
        : (press == QLatin1String("no") ? no : stripClose(box));
    const int result = execWith(box, [target] { QTest::mouseClick(target, Qt::LeftButton); });
    QCOMPARE(result, answer);
    // The box deletes itself after answering, so the button pointers must not be used beyond this
    // point.
    QTRY_VERIFY(box.isNull());
}

void TipsWidgetTest::closingOneBoxKeepsTheOtherRegistered()
{
    WindowManager *registry = WindowManager::getInstance();
    // The first box holds the registry entry and is deliberately never shown.
    QPointer<MessageBoxTipsWindow> first = new MessageBoxTipsWindow;
    QCOMPARE(registry->findWindowName(QStringLiteral("MessageBoxTipsWindow")), first.data());

    // A second box takes the same name. When it goes, it must not remove the entry of the first.
    QPointer<MessageBoxTipsWindow> second = new MessageBoxTipsWindow;
    const int answer = execWith(second, [&second] {
        // The save button is the no button, hence the answer -1 below. Capturing the pointer by
        // reference works because execWith() returns only after the box's loop has ended.
        QTest::mouseClick(qobject_cast<QPushButton *>(second->getSaveBtn()), Qt::LeftButton);
    });
    QCOMPARE(answer, -1);
    QTRY_VERIFY(second.isNull());
    // The box that still lives stays findable.
    QCOMPARE(registry->findWindowName(QStringLiteral("MessageBoxTipsWindow")), first.data());

    // close() also deletes a window that was never shown. With the last box gone, the name must be
    // free again.
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(!registry->findWindowName(QStringLiteral("MessageBoxTipsWindow")));
}

void TipsWidgetTest::iconPadsTheMessage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("icon.png"));
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    QVERIFY(icon.save(path));

    MessageBoxTipsWindow box;
    box.setIconPixmap(path);
    auto *label = box.findChild<QLabel *>(QStringLiteral("messageLabel"));
    // The label becomes at least as tall as the 32 px icon, so a one-line message cannot clip it.
    QCOMPARE(label->minimumHeight(), 32);
    // The text starts after the icon's width plus 6 px: 32 + 6 = 38.
    QVERIFY(label->styleSheet().contains(QStringLiteral("padding-left:38px;")));
    QVERIFY(label->styleSheet().contains(QStringLiteral("background-image:url(%1)").arg(path)));

    // Set after a valid icon on purpose: a file that cannot be loaded must undo the earlier height
    // and leave only the plain 6 px of padding.
    box.setIconPixmap(dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(label->minimumHeight(), 0);
    QVERIFY(label->styleSheet().contains(QStringLiteral("padding-left:6px;")));
}

void TipsWidgetTest::longMessageWrapsAndGrowsInHeight()
{
    MessageBoxTipsWindow box;
    box.setMessageBoxContent(
        QStringLiteral(
            "商品上传过程中网络连接中断，已上传的商品不受影响，未上传的商品仍保存在本地，"
            "您可以在网络恢复后重新上传这些商品，或者取消本次上传并稍后再试。")
            .repeated(2));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *label = box.findChild<QLabel *>(QStringLiteral("messageLabel"));
    // The whole text fits: the label is as tall as its wrapped lines need.
    QTRY_VERIFY(label->height() > 3 * label->fontMetrics().height());
    // The exact match rules out both cut-off lines and spare room under the text.
    QCOMPARE(label->height(), label->heightForWidth(label->width()));
    // The text keeps its 300 px beside the question icon.
    QVERIFY(label->width() <= 300 + QuestionLook::messageIndent());
    // The box widens only by the icon's indent; further text goes into height, so it must end up
    // taller than the form's usual 236.
    QCOMPARE(box.width(), 400 + QuestionLook::messageIndent());
    QVERIFY(box.height() > 236);
    // Growing changes the size, so the box has to centre itself again for its final height.
    QTRY_COMPARE(box.pos(), screenCentreFor(box.size()));
}

TORAVI_TEST_CLASS(TipsWidgetTest)
#include "TipsWidgetTest.moc"
