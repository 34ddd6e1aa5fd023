/*
 * Drives the about window, the about dialog, the check-update window and the update hint as a user
 * would: controls are found by object name and clicked, then texts, visibility, positions and
 * painted pixels are compared. Addresses sent to the desktop land in one catcher that the whole
 * class shares. It is registered before the first test and taken out after the last, so a test
 * that compares its list empties the list first. A function ending in _data supplies rows to the
 * test of the same name, and a row carries the input together with the outcome expected for it.
 */
#include "tests/support/TestSupport.h"

#include "app/CommonData.h"
#include "mainframe/FrameWindowOpeners.h"
#include "services/MenuFunction.h"
#include "settings/AboutToraviDlg.h"
#include "settings/AboutToraviWindow.h"
#include "settings/CheckUpdateWindow.h"
#include "settings/UpdateHint.h"
#include "widgets/ShadowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

namespace {
// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Grows in the order of the calls, so a comparison with a whole list checks the number and the
    // order of the opened addresses too.
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls it by its name, so it has to stay a slot that takes one QUrl.
    void open(const QUrl &url) { opened << url; }
};

// The version the program reports for itself. Rows built on it follow a change of version, while
// the about window's test pins the number.
QString running()
{
    return CommonData::getInstance()->getSystermInfo();
}
} // namespace

class AboutAndHintTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aboutWindowShowsTheVersionLicenceAndSite();
    void framedWindowsShowOneFrame_data();
    void framedWindowsShowOneFrame();
    void aboutDialogTellsWhetherTheVersionIsNewest_data();
    void aboutDialogTellsWhetherTheVersionIsNewest();
    void aboutDialogAnswersItsButtons();
    void versionAnswerOpensTheAboutDialog();
    void updateHintOffersByForcedAndLogin_data();
    void updateHintOffersByForcedAndLogin();
    void updateHintNumbersAndEscapesTheNotes_data();
    void updateHintNumbersAndEscapesTheNotes();
    void updateHintOpensOnlyWebLinks();

private:
    // A member and not a local of one test, because the handlers set in initTestCase call into it
    // until cleanupTestCase.
    UrlCatcher m_urls;
};

void AboutAndHintTest::initTestCase()
{
    // The file scheme is taken as well as the web ones, so a local link that gets opened is
    // recorded here and does not reach the desktop.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_urls, "open");
}

void AboutAndHintTest::cleanupTestCase()
{
    // Has to name the same schemes as initTestCase; one left out would stay routed to the catcher.
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void AboutAndHintTest::aboutWindowShowsTheVersionLicenceAndSite()
{
    m_urls.opened.clear();
    // The window deletes itself at the end, so it is made with new and watched by a QPointer,
    // which turns null at that moment.
    QPointer<AboutToraviWindow> window = new AboutToraviWindow(nullptr);
    window->show();
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("versionlabel"))->text(),
             QStringLiteral("Toravi助手 for Linux V1.1.1.1"));
    // The label's text and the reported number are pinned separately, so a new version has to be
    // carried into both expectations.
    QCOMPARE(running(), QStringLiteral("1.1.1.1"));
    auto *panel = window->findChild<QWidget *>(QStringLiteral("textbrowWidget"));
    QVERIFY(panel->isHidden());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("licenseBtn")),
                      Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // The opaque panel covers the window's own buttons.
    const QRect body = panel->geometry();
    // geometry() is in the parent's coordinates, so the comparison means something only while the
    // panel and the buttons share a parent.
    for (const char *name : {"licenseBtn", "websiteBtn"})
        QVERIFY2(body.contains(window->findChild<QPushButton *>(QLatin1String(name))->geometry()),
                 name);
    // What shows over each button is the panel's white, not the button's frame or text.
    const QImage shown = window->grab().toImage();
    for (const char *name : {"licenseBtn", "websiteBtn"}) {
        const QRect area = window->findChild<QPushButton *>(QLatin1String(name))->geometry();
        int dark = 0;
        // The loops include both ends because QRect's right and bottom are the last pixels inside:
        // a top of 20 and a height of 24 give a bottom of 43. A pixel counts as dark below
        // lightness 200, so white at 255 adds nothing and a mid grey at 128 adds one.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                dark += shown.pixelColor(x, y).lightness() < 200 ? 1 : 0;
        }
        QVERIFY2(dark == 0,
                 qPrintable(QStringLiteral("%1 shows through: %2 dark pixels of %3")
                                .arg(QLatin1String(name))
                                .arg(dark)
                                .arg(area.width() * area.height())));
    }
    // Trimmed first, so a licence text made of blanks alone fails like an empty one.
    QVERIFY(!window->findChild<QTextBrowser *>(QStringLiteral("textBrowser"))
                 ->toPlainText()
                 .trimmed()
                 .isEmpty());
    // Looked up under the panel, so a button of the same name elsewhere in the window cannot be
    // taken for it.
    QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("closeBtn")), Qt::LeftButton);
    QVERIFY(panel->isHidden());
    QVERIFY(window->isVisible());

    // Comes last because this click ends the window, and its controls cannot be looked up
    // afterwards.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("websiteBtn")),
                      Qt::LeftButton);
    QCOMPARE(m_urls.opened, QList<QUrl>({QUrl(AboutToraviWindow::websiteUrl())}));
    // The window closes and deletes itself.
    QTRY_VERIFY(!window);
}

void AboutAndHintTest::framedWindowsShowOneFrame_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << QStringLiteral("about");
    QTest::newRow("about with its licence") << QStringLiteral("licence");
    QTest::newRow("check update") << QStringLiteral("check");
}

// The windows paint their body and shadow once: the body is plain white right up to the shadow,
// with no second shadow drawn inside it.
void AboutAndHintTest::framedWindowsShowOneFrame()
{
    QFETCH(QString, window);
    QWidget *shown = nullptr;
    if (window == QLatin1String("check")) {
        shown = new CheckUpdateWindow;
    } else {
        auto *about = new AboutToraviWindow(nullptr);
        // The unique_ptr below owns the window; if closing deleted it too, it could be freed
        // twice.
        about->setAttribute(Qt::WA_DeleteOnClose, false);
        shown = about;
    }
    // Takes ownership whichever branch made the window, so a failed check, which returns early,
    // still frees it.
    std::unique_ptr<QWidget> owner(shown);
    shown->show();
    // Gives false when the wait runs out, so a window that never appears fails here and not at the
    // pixels.
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    // This row differs from the plain about row in this click alone, which lays the licence panel
    // over the body.
    if (window == QLatin1String("licence"))
        QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("licenseBtn")),
                          Qt::LeftButton);
    const QImage picture = shown->grab().toImage();
    const int inside = ShadowFrame::Margin + 6;
    // One point for each side: left, right, top and bottom. The minus 1 makes the far sides mirror
    // the near ones: with a width of 500 and inside at 16, the points stand at x 16 and x 483,
    // each 16 pixels from the outermost pixel.
    const QList<QPoint> edges {{inside, shown->height() / 3},
                               {shown->width() - 1 - inside, shown->height() / 3},
                               {shown->width() / 5, inside},
                               {shown->width() / 5, shown->height() - 1 - inside}};
    for (const QPoint &at : edges) {
        const QColor colour = picture.pixelColor(at);
        // Alpha is checked besides the grey, since a half-transparent white would pass on its grey
        // value alone.
        QVERIFY2(qGray(colour.rgb()) >= 250 && colour.alpha() == 255,
                 qPrintable(QStringLiteral("%1,%2: %3")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(colour.name(QColor::HexArgb))));
    }
}

void AboutAndHintTest::aboutDialogTellsWhetherTheVersionIsNewest_data()
{
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newest");
    QTest::newRow("running version") << running() << true;
    QTest::newRow("newer version") << "9.0.0.0" << false;
    // Without an answer the dialog is still expected to offer the update, just as for a higher
    // number.
    QTest::newRow("empty answer") << QString() << false;
}

void AboutAndHintTest::aboutDialogTellsWhetherTheVersionIsNewest()
{
    QFETCH(QString, offered);
    QFETCH(bool, newest);
    AboutToraviDlg dialog(nullptr);
    dialog.show();
    auto *version = dialog.findChild<QLabel *>(QStringLiteral("label_cur_ver_num"));
    auto *update = dialog.findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *group = dialog.findChild<QWidget *>(QStringLiteral("widget_hint"));
    // The state before any answer: a preset version text and an update button that cannot be
    // clicked yet.
    QCOMPARE(dialog.size(), QSize(400, 250));
    QCOMPARE(version->text(), QStringLiteral("版本：1.0.0"));
    QVERIFY(!update->isEnabled());
    // Taken before the answer arrives, because the answer may move the group: the newest version
    // expects a shift of (400 - 151 - 175) / 2 = 37 pixels to the right, the other rows none.
    const QPoint home = group->pos();
    dialog.setVersionInfo(offered, QStringLiteral("https://download.toravi.example/"));
    QCOMPARE(version->text(), QStringLiteral("版本：") + running());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_version_hint"))->text(),
             newest ? QStringLiteral("已是最新版本") : QStringLiteral("当前不是最新版本，"));
    // isVisible() is true only while the dialog itself is shown, hence the show() above.
    QCOMPARE(update->isVisible(), !newest);
    QCOMPARE(update->isEnabled(), !newest);
    const QPixmap status = QPixmap(newest ? QStringLiteral(":/res_main/d_01.png")
                                          : QStringLiteral(":/res_main/t_08.png"));
    // Two null pictures would compare equal, so a missing resource has to fail here.
    QVERIFY(!status.isNull());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_status"))
                 ->pixmap(Qt::ReturnByValue)
                 .toImage(),
             status.toImage());
    // Centred in the dialog when nothing stands beside it.
    QCOMPARE(group->pos(), newest ? home + QPoint((400 - 151 - 175) / 2, 0) : home);
}

void AboutAndHintTest::aboutDialogAnswersItsButtons()
{
    {
        AboutToraviDlg dialog(nullptr);
        dialog.show();
        // The update button stays disabled until an answer offers something newer, and a disabled
        // button swallows the click.
        dialog.setVersionInfo(QStringLiteral("9.0.0.0"), QString());
        QSignalSpy closing(&dialog, &AboutToraviDlg::closeWindow);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton")),
                          Qt::LeftButton);
        QCOMPARE(closing.count(), 1);
        // The signal's argument tells the two ways out apart: true for the update button, false
        // for the close button below.
        QCOMPARE(closing.first().at(0).toBool(), true);
        QVERIFY(dialog.isHidden());
    }
    // A fresh dialog that got no answer, so closing is also checked while the version is still
    // unknown.
    AboutToraviDlg dialog(nullptr);
    dialog.show();
    QSignalSpy closing(&dialog, &AboutToraviDlg::closeWindow);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                      Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
    QCOMPARE(closing.first().at(0).toBool(), false);
    QVERIFY(dialog.isHidden());
}

void AboutAndHintTest::versionAnswerOpensTheAboutDialog()
{
    FrameWindowOpeners::install();
    QString said;
    bool modal = false;
    // The call to versionInfo returns only after its modal dialog is closed. The answer is
    // therefore queued beforehand and runs from the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<AboutToraviDlg *>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            modal = dialog->isModal();
            said = dialog->findChild<QLabel *>(QStringLiteral("label_version_hint"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_close")),
                              Qt::LeftButton);
        }
    });
    MenuFunction::getInstance()->versionInfo(running(), QString());
    // Stays false when the timer met no visible dialog, so it also proves that one was opened.
    QVERIFY(modal);
    QCOMPARE(said, QStringLiteral("已是最新版本"));
    // topLevelWidgets() lists hidden windows too, so a dialog that was closed but not deleted is
    // found here.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<AboutToraviDlg *>(widget));
}

void AboutAndHintTest::updateHintOffersByForcedAndLogin_data()
{
    QTest::addColumn<int>("forced");
    QTest::addColumn<bool>("afterLogin");
    QTest::addColumn<bool>("leaveOffered");
    QTest::addColumn<bool>("saveSentence");
    // Only the value 1 forces. At login that leaves the update as the one way out; while working,
    // leaving is offered again and a sentence about unsaved data is added.
    QTest::newRow("forced at login") << 1 << false << false << false;
    QTest::newRow("forced while working") << 1 << true << true << true;
    QTest::newRow("offered at login") << 0 << false << true << false;
    QTest::newRow("offered while working") << 0 << true << true << false;
    QTest::newRow("forced value 2 is not forced") << 2 << false << true << false;
}

void AboutAndHintTest::updateHintOffersByForcedAndLogin()
{
    QFETCH(int, forced);
    QFETCH(bool, afterLogin);
    QFETCH(bool, leaveOffered);
    QFETCH(bool, saveSentence);
    UpdateHint hint;
    hint.setUpdateHint(
        {QStringLiteral("2.0.0.0"), QString(), QStringLiteral("修复")}, forced, afterLogin);
    hint.show();
    auto *update = hint.findChild<QPushButton *>(QStringLiteral("pushButton_update_enter"));
    auto *cancel = hint.findChild<QPushButton *>(QStringLiteral("pushButton_cancel"));
    auto *close = hint.findChild<QPushButton *>(QStringLiteral("pushButton_close"));
    const QString text
        = hint.findChild<QTextBrowser *>(QStringLiteral("textBrowser"))->toPlainText();
    QVERIFY(text.contains(QStringLiteral("检测到新版本：2.0.0.0")));
    QVERIFY(text.contains(QStringLiteral("https://merchant.toravi.example/")));
    QCOMPARE(text.contains(QStringLiteral("需要强制升级")), forced == 1);
    QCOMPARE(text.contains(QStringLiteral("若您有操作数据需要保存")), saveSentence);
    QCOMPARE(cancel->isVisible(), leaveOffered);
    QCOMPARE(close->isVisible(), leaveOffered);
    // With no cancel button beside it, the update button stands 66 pixels further right, at 220
    // and not 154.
    QCOMPARE(update->pos(), leaveOffered ? QPoint(154, 316) : QPoint(220, 316));

    QSignalSpy operation(&hint, &UpdateHint::customOperation);
    // The system's close: refused only where the update is the one way out.
    QCloseEvent systemClose;
    // sendEvent() delivers at once, so the outcome can be read on the next line. A QCloseEvent
    // starts out accepted, so a refusal means the hint ignored it expressly.
    QApplication::sendEvent(&hint, &systemClose);
    QCOMPARE(systemClose.isAccepted(), leaveOffered);
    QCOMPARE(operation.count(), 0);
    // Brings the hint back should the close have hidden it; where the close was refused this
    // changes nothing.
    hint.show();
    if (leaveOffered) {
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Leaving reports 0 only while working; at login the hint just hides.
        QCOMPARE(operation.count(), afterLogin ? 1 : 0);
        if (afterLogin)
            QCOMPARE(operation.first().at(0).toInt(), 0);
        QVERIFY(hint.isHidden());
        hint.show();
        // A signal left over from the cancel button would make the count below 2 and its first
        // argument 0.
        operation.clear();
    }
    QTest::mouseClick(update, Qt::LeftButton);
    QCOMPARE(operation.count(), 1);
    QCOMPARE(operation.first().at(0).toInt(), 1);
    QVERIFY(hint.isHidden());
}

void AboutAndHintTest::updateHintNumbersAndEscapesTheNotes_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("indicator");
    // The numbers replace nothing but follow each separator, so the first item goes without one
    // and the second starts with 2.
    QTest::newRow("items") << "快;稳;省"
                           << "快;2、稳;3、省" << false;
    // A text that begins with a separator stays unnumbered as a whole, its later separator
    // included.
    QTest::newRow("leading separator") << ";快;稳"
                                       << ";快;稳" << false;
    // The markup is the merchant's text; the escaping adds no items of its own.
    QTest::newRow("markup") << "<b>粗</b> & 细;二"
                            << "<b>粗</b> & 细;2、二" << false;
    // Together with the next row this fixes the border: eight separators bring the indicator,
    // seven do not.
    QTest::newRow("eight separators") << "1;2;3;4;5;6;7;8;9"
                                      << "1;2、2;3、3;4、4;5、5;6、6;7、7;8、8;9、9" << true;
    QTest::newRow("seven separators") << "1;2;3;4;5;6;7;8"
                                      << "1;2、2;3、3;4、4;5、5;6、6;7、7;8、8" << false;
}

void AboutAndHintTest::updateHintNumbersAndEscapesTheNotes()
{
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    QFETCH(bool, indicator);
    UpdateHint hint;
    hint.setUpdateHint({QStringLiteral("2.0.0.0"), QString(), notes}, 0, true);
    hint.show();
    auto *text = hint.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    // Only the end is compared, because the hint's own sentences stand before the notes.
    QVERIFY(text->toPlainText().endsWith(shown));
    QVERIFY(!text->toHtml().contains(QStringLiteral("<b>")));
    QCOMPARE(hint.findChild<QWidget *>(QStringLiteral("scrollbar"))->isVisible(), indicator);
}

void AboutAndHintTest::updateHintOpensOnlyWebLinks()
{
    m_urls.opened.clear();
    UpdateHint hint;
    hint.setUpdateHint({QStringLiteral("2.0.0.0"), QString(), QString()}, 0, true);
    auto *text = hint.findChild<QTextBrowser *>(QStringLiteral("textBrowser"));
    // The browser's signal is emitted directly, so no such link has to stand in the text. The
    // local address goes first and would show in the list if it were let through.
    emit text->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    emit text->anchorClicked(QUrl(QStringLiteral("https://merchant.toravi.example/")));
    QCOMPARE(m_urls.opened,
             QList<QUrl>({QUrl(QStringLiteral("https://merchant.toravi.example/"))}));
}

TORAVI_TEST_CLASS(AboutAndHintTest)
#include "AboutAndHintTest.moc"
