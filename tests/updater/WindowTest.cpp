#define QTEST_QPA_MOUSE_HANDLING
#include "UpdaterFixture.h"
#include "tests/support/TestSupport.h"
#include "updater/BasicTipsWidget.h"
#include "updater/DownloadWidget.h"
#include "updater/ImageViewLabel.h"
#include "updater/MessageBoxTipsWindow.h"
#include "updater/UpdaterResources.h"
#include "updater/mac_FunctionBtn.h"
#include "widgets/Question.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantAnimation>

using namespace Updater;
using namespace UpdaterFixture;

namespace {

QPushButton *stripButton(QWidget *window, const char *name)
{
    auto *strip = window->findChild<mac_FunctionBtn *>();
    return strip ? strip->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
}

int execWith(QDialog *box, const std::function<void()> &act)
{
    QTimer::singleShot(0, box, [box, act] {
        if (QTest::qWaitForWindowExposed(box))
            act();
    });
    return box->exec();
}

void step(DownloadWidget &window, int times)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&window, "updateGraph", Qt::DirectConnection);
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void messageBoxAnswers_data();
    void messageBoxAnswers();
    void messageBoxIconAndSizeAfterPress();
    void tipsBaseCloseButtonCloses();
    void leftButtonDragsRightButtonDoesNot();
    void titleStripHidesAndDisablesButtons();

    void carouselStartsOnTheFirstPictureAndSlides();
    void carouselWithOnePictureNeverAdvances();

    void progressRuleNeverShrinksAndFinishesOnce();
    void progressBarIsDrawnToTheShownProgress();
    void closeAsksDuringProgressAndQuitsOnSuccessPage();
    void confirmStartsTheProgramWhenTicked();

private:
    int m_quits = 0;
};

void WindowTest::initTestCase()
{
    Updater::initResources();
    DownloadWidget::setQuitFunction([this] { ++m_quits; });
}

void WindowTest::cleanup()
{
    m_quits = 0;
}

void WindowTest::cleanupTestCase()
{
    DownloadWidget::setQuitFunction([] {});
}

void WindowTest::messageBoxAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("save") << "save" << 0;
    QTest::newRow("cancel") << "cancel" << -1;
    QTest::newRow("strip close") << "strip" << -1;
    QTest::newRow("escape") << "escape" << -1;
    QTest::newRow("renamed save") << "renamed" << 0;
}

void WindowTest::messageBoxAnswers()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    Updater::MessageBoxTipsWindow box;
    QCOMPARE(box.windowTitle(), QStringLiteral("提示"));
    QCOMPARE(box.getSaveBtnPointer()->text(), QStringLiteral("是"));
    QCOMPARE(box.getCancelBtnPointer()->text(), QStringLiteral("否"));
    if (how == QLatin1String("renamed")) {
        box.setSaveBtnText(QStringLiteral("继续更新"));
        box.setCancelBtnText(QStringLiteral("取消"));
    }
    box.setMessageBoxContent(QStringLiteral("<b>确认</b>"));
    const int answer = execWith(&box, [&] {
        if (how == QLatin1String("save") || how == QLatin1String("renamed"))
            QTest::mouseClick(box.getSaveBtnPointer(), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(box.getCancelBtnPointer(), Qt::LeftButton);
        else if (how == QLatin1String("strip"))
            QTest::mouseClick(stripButton(&box, "mac_FunctionBtn_close"), Qt::LeftButton);
        else
            QTest::keyClick(&box, Qt::Key_Escape);
    });
    QCOMPARE(answer, result);
}

void WindowTest::messageBoxIconAndSizeAfterPress()
{
    Updater::MessageBoxTipsWindow box;
    box.setIconPixmap(QStringLiteral(":/image/prompt.png"));
    auto *label = box.findChild<QLabel *>(QStringLiteral("messageLabel"));
    QVERIFY(label);
    QCOMPARE(label->minimumHeight(), 36);
    QVERIFY(label->styleSheet().contains(QStringLiteral("padding-left:42px")));
    QCOMPARE(label->maximumWidth(), 300);
    QVERIFY(label->wordWrap());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Centred on the available area, its origin included.
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    QTRY_COMPARE(box.pos(),
                 QPoint(area.x() + (area.width() - box.width()) / 2,
                        area.y() + (area.height() - box.height()) / 2));
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(200, 20));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(200, 20));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    box.done(0);
}

void WindowTest::tipsBaseCloseButtonCloses()
{
    BasicTipsWidget tips;
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    QSignalSpy closed(tips.findChild<mac_FunctionBtn *>(), &mac_FunctionBtn::sig_close);
    QTest::mouseClick(stripButton(&tips, "mac_FunctionBtn_close"), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(!tips.isVisible());
}

void WindowTest::leftButtonDragsRightButtonDoesNot()
{
    BasicWindow window;
    window.resize(200, 120);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(&window, QPoint(40, 30));
    QTest::mouseRelease(&window, Qt::RightButton, {}, QPoint(40, 30));
    QCOMPARE(window.pos(), start);
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&window, QPoint(40, 30));
    QTRY_COMPARE(window.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(40, 30));
}

void WindowTest::titleStripHidesAndDisablesButtons()
{
    QWidget host;
    auto *strip = new mac_FunctionBtn(&host);
    strip->hideBtn(2);
    strip->hideBtn(1);
    strip->hideBtn(7);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *close = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_close"));
    auto *min = strip->findChild<QPushButton *>(QStringLiteral("mac_FunctionBtn_min"));
    QTRY_COMPARE(close->x(), 0);
    QVERIFY(!min->isVisible());
    QSignalSpy closed(strip, &mac_FunctionBtn::sig_close);
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(closed.count(), 1);

    // Disabling waits 20 ms and passes over hidden buttons.
    strip->setBtnDisable(1);
    strip->setBtnDisable(0);
    QTRY_VERIFY(!close->isEnabled());
    QVERIFY(min->isEnabled());
    const QImage disabled = close->icon().pixmap(12, 12).toImage();
    strip->setFocusStyle();
    QCOMPARE(close->icon().pixmap(12, 12).toImage(), disabled);
}

void WindowTest::carouselStartsOnTheFirstPictureAndSlides()
{
    ImageViewLabel carousel;
    carousel.resize(580, 260);
    carousel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&carousel));
    QCOMPARE(carousel.getImageCount(), 4);
    QCOMPARE(carousel.currentIndex(), 0);
    QVERIFY(carousel.showTimer()->isActive());
    QCOMPARE(carousel.showTimer()->interval(), 5000);
    auto pages = carousel.findChildren<QPushButton *>();
    QCOMPARE(pages.size(), 4);
    QVERIFY(pages.at(0)->isChecked());

    // The timer's tick slides the second picture in from the right.
    QMetaObject::invokeMethod(carousel.showTimer(), "timeout");
    QCOMPARE(carousel.currentIndex(), 1);
    QVERIFY(!carousel.entersFromLeft());
    QCOMPARE(carousel.slideAnimation()->endValue().toInt(), -580);
    QCOMPARE(carousel.slideAnimation()->duration(), 600);
    QTRY_COMPARE(carousel.offset(), -580);
    QVERIFY(pages.at(1)->isChecked());

    // A click on the picture on show changes nothing.
    carousel.showTimer()->stop();
    QTest::mouseClick(pages.at(1), Qt::LeftButton);
    QVERIFY(!carousel.showTimer()->isActive());
    QCOMPARE(carousel.currentIndex(), 1);

    // Back from the first wraps to the last, which enters from the right.
    QTest::mouseClick(pages.at(0), Qt::LeftButton);
    QVERIFY(carousel.entersFromLeft());
    carousel.onPreviousPage();
    QCOMPARE(carousel.currentIndex(), 3);
    QVERIFY(!carousel.entersFromLeft());
    // From the last, forward wraps to the first, entering from the left.
    carousel.onNextPage();
    QCOMPARE(carousel.currentIndex(), 0);
    QVERIFY(carousel.entersFromLeft());
    // A resize ends the slide: the current picture shows whole.
    carousel.resize(580, 261);
    QTRY_COMPARE(carousel.offset(), 580);
    QCOMPARE(carousel.slideAnimation()->state(), QAbstractAnimation::Stopped);
}

void WindowTest::carouselWithOnePictureNeverAdvances()
{
    ImageViewLabel carousel;
    // The pictures are replaced by one through the reset and addImage.
    carousel.initParameter();
    carousel.addImage({QStringLiteral(":/image/banner01.png")});
    QCOMPARE(carousel.getImageCount(), 1);
    QVERIFY(!carousel.showTimer()->isActive());
    carousel.startPlayImage(5000);
    QVERIFY(!carousel.showTimer()->isActive());
    for (QPushButton *page : carousel.findChildren<QPushButton *>())
        QVERIFY(!page->isVisibleTo(&carousel));
}

void WindowTest::progressRuleNeverShrinksAndFinishesOnce()
{
    DownloadWidget window(QStringLiteral("1"), QString(), QString(), QString());
    QSignalSpy finished(&window, &DownloadWidget::animationFinished);
    window.setProgress(0.5);
    QCOMPARE(window.targetProgress(), 0.5);
    QVERIFY(window.animationTimer()->isActive());
    for (double refused : {0.4, -0.1, 1.5})
        window.setProgress(refused);
    QCOMPARE(window.targetProgress(), 0.5);
    window.animationTimer()->stop();
    step(window, 600);
    QVERIFY(qAbs(window.shownProgress() - 0.5) < 0.0015);
    QCOMPARE(finished.count(), 0);
    // 0.9995 lets the bar pass 0.999, then it snaps to the end and finishes once.
    window.setProgress(0.9995);
    window.animationTimer()->stop();
    step(window, 600);
    QCOMPARE(window.shownProgress(), 1.0);
    QCOMPARE(window.targetProgress(), 1.0);
    QCOMPARE(finished.count(), 1);
    window.setProgress(1);
    step(window, 5);
    QCOMPARE(finished.count(), 1);
}

void WindowTest::progressBarIsDrawnToTheShownProgress()
{
    DownloadWidget window(QStringLiteral("1"), QString(), QString(), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setProgress(0.5);
    window.animationTimer()->stop();
    step(window, 500);
    const QImage picture = window.grab().toImage();
    const int track = window.width() - 16;
    const QColor filled = picture.pixelColor(8 + track / 4, 336);
    const QColor empty = picture.pixelColor(8 + track * 3 / 4, 336);
    QVERIFY2(filled.red() > 240 && filled.blue() < 40, qPrintable(filled.name()));
    QCOMPARE(empty.name(), QStringLiteral("#eeeeee"));
}

void WindowTest::closeAsksDuringProgressAndQuitsOnSuccessPage()
{
    DownloadWidget window(QStringLiteral("1"), QString(), QString(), QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    {
        TestSupport::Answers answers {Question::Answer::No};
        QTest::mouseClick(stripButton(&window, "mac_FunctionBtn_close"), Qt::LeftButton);
        QCOMPARE(answers.asked(), 1);
        QVERIFY(askedTexts().startsWith(QStringLiteral("更新|是否取消?")));
    }
    QVERIFY(!window.quitRequested());
    QVERIFY(window.isVisible());

    window.setUpdateSuccessWidgetVisible(true);
    QVERIFY(window.findChild<QPushButton *>(QStringLiteral("sureBtn"))->isVisible());
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("imageLabel"))->isVisible());
    QTest::mouseClick(stripButton(&window, "mac_FunctionBtn_close"), Qt::LeftButton);
    QVERIFY(window.quitRequested());
    QTRY_COMPARE(m_quits, 1);
    QTRY_VERIFY(!window.isVisible());
}

void WindowTest::confirmStartsTheProgramWhenTicked()
{
    QTemporaryDir dir;
    QVERIFY(makeInstallation(dir.path(), QStringLiteral("now")));
    const QString record = dir.path() + QStringLiteral("/record.txt");
    qputenv("TORAVI_FAKEAPP_RECORD", record.toUtf8());
    for (bool run : {false, true}) {
        DownloadWidget window(QStringLiteral("1"), QString(), QString(), QString());
        window.setApplicationFolder(dir.path());
        window.setUpdateSuccessWidgetVisible(true);
        window.findChild<QCheckBox *>(QStringLiteral("runCheckbox"))->setChecked(run);
        QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("newCheckbox"))->isChecked());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("sureBtn")),
                          Qt::LeftButton);
        QVERIFY(window.quitRequested());
        QTRY_COMPARE(m_quits, run ? 2 : 1);
    }
    QTRY_COMPARE(readRecord(record).size(), 1);
}

TORAVI_TEST_CLASS(WindowTest)
#include "WindowTest.moc"
