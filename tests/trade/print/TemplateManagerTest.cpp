/*
 * Works the template manager through its tree, buttons and keys, then compares the editor, the
 * store and the files on disk. WaybillTempData is one shared store: a test prepares it, calls
 * destroy(), and the next getInstance() reads the files again, as after a restart. The editor
 * changes a working copy, which reaches the store when it is saved or hidden. Templates go by
 * index, with the twelve system ones at 0 to 11, so the first custom one is 12. Dialogs opened by
 * the page or the editor are filled by an action given to answerNext beforehand.
 */
#include "WaybillFixture.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTempLabel.h"
#include "trade/kit/WaybillTemplateWidget.h"
#include "trade/print/TradeManagerWaybillTemplate.h"
#include "trade/print/TradeTemplateManagerWindow.h"
#include "trade/print/WaybilltempParamWindow.h"
#include "widgets/controls/CommodityManagerMenu.h"

#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace WaybillFixture;

// The template manager page with its editor and dialogs, on the account's real template files.
class TemplateManagerTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshAccount(); }
    // Drops the shared store, so that the next test's first getInstance() loads the files of its
    // own fresh account rather than keep this test's templates in memory.
    void cleanup() { WaybillTempData::destroy(); }

    void managerShowsSystemAndCustomTemplates();
    void newTemplateWithBackgroundAndMovedLabelsSurvivesRestart();
    void emptyNewTemplateDialogMarksEveryField();
    void tipsGoOnceTheirFieldsAreRight();
    void aLongPastedNameIsCutAndSaid();
    void transparentPartsOfAPngBackgroundStayWhite();
    void aTickedItemComesBackOnFreePaper_data();
    void aTickedItemComesBackOnFreePaper();
    void parameterChecks_data();
    void parameterChecks();
    void renameToAnExistingNameIsRefused();
    void switchingAfterAMoveAsksAndKeepsTheMoveOnYes();
    void deletingACustomTemplateRemovesItsPicture();
    void rightPressOffersDeleteOnlyForCustomTemplates();
};

namespace {
// The store with one custom template "自定义一" (picture 1.jpg in the account's folder).
void storeWithOneCustom()
{
    WaybillTempData *store = WaybillTempData::getInstance();
    waybillTemplateListInfo list = store->getWaybillTemplateList();
    // A copy of the first system template, so the custom one brings that form's size and its full
    // set of labels; just the name and the picture differ.
    waybillTemplateInfo custom = list.templates.at(0);
    custom.name = QStringLiteral("自定义一");
    custom.imageName = QStringLiteral("form.png");
    custom.imageUrl = WaybillTempData::templateFolder() + QStringLiteral("/1.jpg");
    writePicture(custom.imageUrl, QSize(200, 100), "JPG");
    // The templates and their names are two parallel lists read by the same index, so both must
    // grow together.
    list.templates.append(custom);
    list.templateNames.append(custom.name);
    // 1.jpg is taken by this template, and imageSaved has to agree with that, as it does when the
    // manager itself saves a first picture.
    list.imageSaved = 2;
    // Marks the list as holding changes not yet written; the editor clears the same flag in its
    // copy when it saves.
    list.isModified = true;
    store->setWaybillTemplateList(list);
    // Releases the store, so the page opened next finds the custom template in the files and not
    // in memory.
    WaybillTempData::destroy();
}

// Gives null when the window does not show in time, so callers check the page before using it.
// QVERIFY cannot stand in here, as it returns without a value. The window has to be on screen for
// the item rectangles and the clicks to be real.
std::unique_ptr<TradeTemplateManagerWindow> openPage()
{
    auto page = std::make_unique<TradeTemplateManagerWindow>();
    page->resize(1200, 800);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    return page;
}

// Sets the texts instead of typing them, so a field's input rules for single keys do not get in
// the way and the checks made on saving see the values as given.
void fillParameters(WaybilltempParamWindow *dialog,
                    const QString &name,
                    const QString &company,
                    const QString &image,
                    const QString &width,
                    const QString &height)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"))->setText(name);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_company"))->setText(company);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_image"))->setText(image);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_width"))->setText(width);
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_height"))->setText(height);
}

// Collects the tips in the order of the label names: name, company, picture, size. isVisibleTo()
// asks whether a label would show if the dialog did, so the answer also holds after a successful
// save has hidden the dialog.
QStringList shownTips(WaybilltempParamWindow *dialog)
{
    QStringList tips;
    for (const char *name : {"label_tips", "label_tips2", "label_tips3", "label_tips4"}) {
        auto *tip = dialog->findChild<QLabel *>(QLatin1String(name));
        if (tip->isVisibleTo(dialog))
            tips << tip->text();
    }
    return tips;
}

QStringList childTexts(QTreeWidgetItem *group)
{
    QStringList texts;
    for (int i = 0; i < group->childCount(); ++i)
        texts << group->child(i)->text(0);
    return texts;
}

// visualItemRect() is in the viewport's coordinates, so the events go to the viewport and not to
// the tree itself. The item must be laid out, with its group expanded, or the rectangle is empty.
void pressItem(QTreeWidget *tree, QTreeWidgetItem *item, Qt::MouseButton button = Qt::LeftButton)
{
    const QRect rect = tree->visualItemRect(item);
    QTest::mousePress(tree->viewport(), button, Qt::NoModifier, rect.center());
    QTest::mouseRelease(tree->viewport(), button, Qt::NoModifier, rect.center());
}
} // namespace

void TemplateManagerTest::managerShowsSystemAndCustomTemplates()
{
    storeWithOneCustom();
    auto page = openPage();
    QVERIFY(page);
    QTreeWidget *tree = page->tree();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("系统模板"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("自定义模板"));
    const QStringList system = childTexts(tree->topLevelItem(0));
    QCOMPARE(system.size(), 12);
    QCOMPARE(system.at(8), QStringLiteral("宅急送"));
    QCOMPARE(childTexts(tree->topLevelItem(1)), QStringList {QStringLiteral("自定义一")});
    // Without an earlier choice the page starts on the first system template.
    QVERIFY(tree->topLevelItem(0)->child(0)->isSelected());

    // A left press on the custom template makes it current and shows it in the editor.
    pressItem(tree, tree->topLevelItem(1)->child(0));
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 12);
    // The custom template was copied from the first system one, so the canvas takes that form's
    // size of 230 by 127 mm.
    QCOMPARE(page->editor()->canvas()->size(),
             QSize(WaybillTempData::getDPimmTopixel(230), WaybillTempData::getDPimmTopixel(127)));

    // The delivery-list side and back keep the selection.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_deliver")),
                      Qt::LeftButton);
    QCOMPARE(page->findChild<QWidget *>(QStringLiteral("TradeDeliveryTemplateWindow"))->isVisible(),
             true);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_waybill")),
                      Qt::LeftButton);
    QVERIFY(tree->topLevelItem(1)->child(0)->isSelected());
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 12);
}

void TemplateManagerTest::newTemplateWithBackgroundAndMovedLabelsSurvivesRestart()
{
    const QString picture
        = writePicture(TestSupport::home() + QStringLiteral("/scans/form.png"), QSize(640, 360));
    auto page = openPage();
    QVERIFY(page);
    // Has to be in place before the click below, which returns only after the dialog has been
    // filled and closed. The checks after it can therefore read the tree at once.
    answerNext<WaybilltempParamWindow>([picture](WaybilltempParamWindow *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("新建模板"));
        fillParameters(dialog,
                       QStringLiteral("我的模板"),
                       QStringLiteral("顺丰速运"),
                       picture,
                       QStringLiteral("200"),
                       QStringLiteral("150"));
        QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    });
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_newTemp")),
                      Qt::LeftButton);
    QTreeWidgetItem *custom = page->tree()->topLevelItem(1);
    QCOMPARE(childTexts(custom), QStringList {QStringLiteral("我的模板")});
    // A new template becomes the selected and current one, and the selection moves away from the
    // system template the page started on.
    QVERIFY(custom->child(0)->isSelected());
    QVERIFY(!page->tree()->topLevelItem(0)->child(0)->isSelected());
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 12);

    // The picture is the account's 1.jpg, a JPEG of the chosen picture's size.
    const QString saved = WaybillTempData::templateFolder() + QStringLiteral("/1.jpg");
    QImageReader reader(saved);
    // The reader reports the format it finds in the data, so a PNG merely copied under the .jpg
    // name would not pass.
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(640, 360));

    WaybillTemplateWidget *canvas = page->editor()->canvas();
    // The starting place of the first label, from which the key presses below are counted.
    QCOMPARE(canvas->getWaybillLabelRect(0), QRect(0, 0, 120, 25));
    QCOMPARE(canvas->getWaybillLabelRect(11), QRect(0, 330, 134, 36));
    WaybillTempLabel *sender = canvas->itemLabel(0);
    // An arrow key moves a label by one pixel, so three to the right and one down take the sender
    // from (0, 0) to (3, 1), the position expected after the restart. The keys go to the label's
    // frame.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(sender->frame(), Qt::Key_Right);
    QTest::keyClick(sender->frame(), Qt::Key_Down);
    // The sender's phone switched off.
    QTest::mouseClick(page->findChild<QCheckBox *>(QStringLiteral("checkBox_shipperMobile")),
                      Qt::LeftButton);
    QVERIFY(canvas->itemLabel(1)->isHidden());
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButton_save")),
                      Qt::LeftButton);
    // Saved means written: the store holds it and the file is on the disk.
    QVERIFY(!page->editor()->workingCopy().isModified);
    QVERIFY(QFile::exists(WaybillTempData::templateFilePath()));

    // Closing the tab releases the store, which writes the files; a new store reads them.
    page.reset();
    WaybillTempData *store = WaybillTempData::getInstance();
    QCOMPARE(store->templateCount(), 13);
    QCOMPARE(store->getCurrentSelectedTemp(), 12);
    // Taken from the reloaded store, so these values have been through the file and back.
    const waybillTemplateInfo tmpl = store->templateAt(12);
    QCOMPARE(tmpl.name, QStringLiteral("我的模板"));
    QCOMPARE(tmpl.expressCompany, QStringLiteral("顺丰速运"));
    QCOMPARE(tmpl.imageName, QStringLiteral("form.png"));
    QCOMPARE(tmpl.imageUrl, saved);
    QCOMPARE(QSize(tmpl.width, tmpl.height), QSize(200, 150));
    QCOMPARE(tmpl.labels.size(), 15);
    QCOMPARE(QRect(tmpl.labels.at(0).x,
                   tmpl.labels.at(0).y,
                   tmpl.labels.at(0).width,
                   tmpl.labels.at(0).height),
             QRect(3, 1, 120, 25));
    // The millimetres are compared as formatted text, which leaves out differences finer than that
    // format shows. They must match the moved label's 3 pixels, not its old place.
    QCOMPARE(WaybillTempData::formatMillimetres(tmpl.labels.at(0).actualX),
             WaybillTempData::formatMillimetres(WaybillTempData::getPixelToDPimm(3)));
    QVERIFY(!tmpl.labels.at(1).isShow);
    QVERIFY(tmpl.labels.at(2).isShow);
    // The test never touched this item: a new template starts with it hidden. Item 1 is off
    // because of the click, and item 2 shows that its neighbour was left alone.
    QVERIFY(!tmpl.labels.at(12).isShow);
    QCOMPARE(store->getWaybillTemplateList().imageSaved, 2);
}

void TemplateManagerTest::emptyNewTemplateDialogMarksEveryField()
{
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("新建模板"));
    // Listens from before the first click, so that a signal sent by the refused save would be
    // counted.
    QSignalSpy added(dialog, &WaybilltempParamWindow::newTemplateEditInfo);
    dialog->show();
    QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    QCOMPARE(shownTips(dialog),
             QStringList({QStringLiteral("请填写模板名称"),
                          QStringLiteral("请选择物流公司"),
                          QStringLiteral("请选择运单图片"),
                          QStringLiteral("请填写运单尺寸")}));
    // A refused save sends nothing and keeps the dialog open, so what was typed is not lost.
    QCOMPARE(added.count(), 0);
    QVERIFY(dialog->isVisible());
    // The size fields refuse a leading 0 and a fourth digit; the name a 21st character.
    auto *width = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_width"));
    // The 0 is dropped as a leading digit, 1, 2 and 3 are taken, and the 4 is one digit too many.
    QTest::keyClicks(width, QStringLiteral("01234"));
    QCOMPARE(width->text(), QStringLiteral("123"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"));
    QTest::keyClicks(name, QString(25, QLatin1Char('x')));
    QCOMPARE(name->text().size(), 20);
    QTest::mouseClick(dialog->getCancelBtnPointer(), Qt::LeftButton);
    QTRY_VERIFY(added.count() == 0 && !dialog->isVisible());
}

void TemplateManagerTest::tipsGoOnceTheirFieldsAreRight()
{
    const QString picture
        = writePicture(TestSupport::home() + QStringLiteral("/tips/form.png"), QSize(50, 40));
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("新建模板"));
    dialog->show();
    // The first save turns the checking on: from here on each change of a field updates its tip
    // without another save.
    QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    QCOMPARE(shownTips(dialog).size(), 4);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName")),
                     QStringLiteral("mine"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_company"))
        ->setText(QStringLiteral("EMS"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_image"))->setText(picture);
    // Typed and set texts both clear their tips, so picking a company or a picture from code works
    // as typing does.
    QCOMPARE(shownTips(dialog), QStringList {QStringLiteral("请填写运单尺寸")});
    // A size still wrong keeps its tip, with what is wrong now.
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_width")),
                     QStringLiteral("99"));
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_height")),
                     QStringLiteral("120"));
    // Both fields are filled now, so the tip changes from asking for a size to the lower limit:
    // 120 is enough, 99 is not.
    QCOMPARE(shownTips(dialog), QStringList {QStringLiteral("宽度、高度不能小于100mm")});
    auto *width = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_width"));
    width->clear();
    QTest::keyClicks(width, QStringLiteral("150"));
    QCOMPARE(shownTips(dialog), QStringList());
    // A field emptied again before any save says nothing yet.
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"))->clear();
    QCOMPARE(shownTips(dialog), QStringList());
    QTest::mouseClick(dialog->getCancelBtnPointer(), Qt::LeftButton);
}

void TemplateManagerTest::aLongPastedNameIsCutAndSaid()
{
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("新建模板"));
    // A failing check returns early, so the dialog is deleted by a scope guard. The QPointer makes
    // that harmless if the dialog has already deleted itself.
    const QPointer<WaybilltempParamWindow> guard(dialog);
    const auto closeDialog = qScopeGuard([guard] { delete guard.data(); });
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"));
    auto *tip = dialog->findChild<QLabel *>(QStringLiteral("label_tips"));
    // 22 characters, two more than the limit of 20, so the cut takes off the last two.
    const QString pasted = QStringLiteral("顺丰速运华东区二号仓库专用热敏面单模板第二版");
    QVERIFY(pasted.size() > WaybilltempParamWindow::MaxNameLength);
    QGuiApplication::clipboard()->setText(pasted);
    name->setFocus();
    // Goes the way of a user's paste, which setText() would not, so the cut and its message are
    // tried as they happen in use.
    name->paste();
    QCOMPARE(name->text(), pasted.left(WaybilltempParamWindow::MaxNameLength));
    QVERIFY(tip->isVisibleTo(dialog));
    QCOMPARE(tip->text(), QStringLiteral("最多20个字，超出部分已去掉"));
    // Read whole beside the field: neither over it nor past the dialog's edge.
    QCoreApplication::processEvents();
    // The tip and the field may sit in different parents, so both rectangles are mapped to the
    // dialog before they are compared.
    const QRect tipAt(tip->mapTo(dialog, QPoint(0, 0)), tip->size());
    const QRect nameAt(name->mapTo(dialog, QPoint(0, 0)), name->size());
    QVERIFY(!tipAt.intersects(nameAt));
    QVERIFY(dialog->rect().contains(tipAt));
    // The label must be as wide as its text; otherwise the end of the sentence would be cut off on
    // screen.
    QVERIFY(tip->fontMetrics().horizontalAdvance(tip->text()) <= tip->width());
    // One more key is cut as well and said again; taking a character away is a good name.
    QTest::keyClick(name, Qt::Key_A);
    QCOMPARE(name->text(), pasted.left(WaybilltempParamWindow::MaxNameLength));
    QVERIFY(tip->isVisibleTo(dialog));
    // As between two keys of the merchant.
    QCoreApplication::processEvents();
    QTest::keyClick(name, Qt::Key_Backspace);
    // 19 characters are left, one below the limit, so there is nothing more to say and the tip
    // goes.
    QCOMPARE(name->text().size(), WaybilltempParamWindow::MaxNameLength - 1);
    QVERIFY(!tip->isVisibleTo(dialog));
}

void TemplateManagerTest::transparentPartsOfAPngBackgroundStayWhite()
{
    // Left half see-through, right half dark blue.
    QImage scan(200, 100, QImage::Format_ARGB32);
    // Qt::transparent is black with no opacity. JPEG has no alpha channel, so a picture saved
    // without a white ground would turn this half black.
    scan.fill(Qt::transparent);
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = 100; x < scan.width(); ++x)
            scan.setPixelColor(x, y, QColor(0, 0, 128));
    }
    const QString path = TestSupport::home() + QStringLiteral("/scans/clear.png");
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(scan.save(path, "PNG"));
    auto page = openPage();
    QVERIFY(page);
    answerNext<WaybilltempParamWindow>([path](WaybilltempParamWindow *dialog) {
        fillParameters(dialog,
                       QStringLiteral("透明底"),
                       QStringLiteral("顺丰速运"),
                       path,
                       QStringLiteral("200"),
                       QStringLiteral("150"));
        QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    });
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_newTemp")),
                      Qt::LeftButton);
    const QImage saved(WaybillTempData::templateFolder() + QStringLiteral("/1.jpg"));
    QCOMPARE(saved.size(), scan.size());
    // The limits leave room for the loss in JPEG: white need not be exactly 255, nor the blue
    // exactly 128. The two points lie in the middle of the halves, away from the edge where the
    // colours blur.
    QVERIFY(qGray(saved.pixel(50, 50)) > 245);
    QVERIFY(qBlue(saved.pixel(150, 50)) > 100 && qRed(saved.pixel(150, 50)) < 40);

    // As the canvas draws the form for printing: white where the scan is clear.
    WaybillTemplateWidget *canvas = page->editor()->canvas();
    // Hides all printed items, so that the points sampled below show the background and not a
    // label lying over it.
    for (int i = 0; i < WaybillPrintedItemCount; ++i)
        canvas->onWaybillLabelVisible(i, false);
    const QImage drawn = canvas->grab().toImage();
    // The grabbed picture can have more pixels than the widget on a scaled screen, so the points
    // are taken as fractions of its own size.
    QVERIFY(qGray(drawn.pixel(drawn.width() / 4, drawn.height() / 2)) > 245);
    QVERIFY(qBlue(drawn.pixel(drawn.width() * 3 / 4, drawn.height() / 2)) > 100);
}

// A hidden item ticked on comes back whole inside the form and clear of the items shown there.
void TemplateManagerTest::aTickedItemComesBackOnFreePaper_data()
{
    QTest::addColumn<bool>("belowThePaper");
    // The system templates keep their hidden city at the paper's left edge, over the sender.
    QTest::newRow("over the sender's name") << false;
    QTest::newRow("below the paper's edge") << true;
}

void TemplateManagerTest::aTickedItemComesBackOnFreePaper()
{
    QFETCH(bool, belowThePaper);
    // The city is the last of the printed items, so its index is one below their count.
    const int city = WaybillPrintedItemCount - 1;
    WaybillTempData *store = WaybillTempData::getInstance();
    int paperHeight = WaybillTempData::getDPimmTopixel(store->templateAt(0).height);
    if (belowThePaper) {
        // A custom form 100 mm high whose hidden city item was left below the paper's edge.
        waybillTemplateListInfo list = store->getWaybillTemplateList();
        waybillTemplateInfo custom = list.templates.at(0);
        custom.name = QStringLiteral("矮单");
        custom.height = 100;
        custom.imageUrl = WaybillTempData::templateFolder() + QStringLiteral("/1.jpg");
        writePicture(custom.imageUrl, QSize(200, 100), "JPG");
        // In pixels, because both the label's position and the canvas height checked later are in
        // pixels.
        paperHeight = WaybillTempData::getDPimmTopixel(100);
        waybillLabelInfo &label = custom.labels[city];
        label.isShow = false;
        label.x = 40;
        // With a height of 36 and a top 12 pixels above the edge, the item reaches 24 pixels below
        // the paper, so it cannot simply be shown where it was left.
        label.y = paperHeight - 12;
        label.width = 134;
        label.height = 36;
        // The file keeps millimetres.
        label.actualX = WaybillTempData::getPixelToDPimm(label.x);
        label.actualY = WaybillTempData::getPixelToDPimm(label.y);
        label.actualWidth = WaybillTempData::getPixelToDPimm(label.width);
        label.actualHeight = WaybillTempData::getPixelToDPimm(label.height);
        list.templates.append(custom);
        list.templateNames.append(custom.name);
        list.imageSaved = 2;
        list.isModified = true;
        store->setWaybillTemplateList(list);
        store->setCurrentSelectedTemp(12);
    } else {
        store->setCurrentSelectedTemp(0);
    }
    // The choice of template and the custom form go through the files, so the page opens on them
    // as after a restart.
    WaybillTempData::destroy();

    auto page = openPage();
    QVERIFY(page);
    WaybillTemplateWidget *canvas = page->editor()->canvas();
    // Confirms that the page opened on the intended form; on another one the rest of the test
    // would prove nothing.
    QCOMPARE(canvas->height(), paperHeight);
    auto *box = page->findChild<QCheckBox *>(QStringLiteral("checkBox_city"));
    QVERIFY(!box->isChecked());
    const QRect before = canvas->getWaybillLabelRect(city);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    QVERIFY(canvas->itemLabel(city)->isVisible());
    const QRect placed = canvas->getWaybillLabelRect(city);
    // Within the form's frame, a little inside the picture's edge, and not touching another
    // item: the system templates' frame starts about 15 px in.
    QVERIFY2(QRect(QPoint(0, 0), canvas->labelArea()->size())
                 .adjusted(16, 16, -16, -16)
                 .contains(placed),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())));
    // The item may be moved to find room but not shrunk to fit.
    QCOMPARE(placed.size(), before.size());
    for (int i = 0; i < WaybillPrintedItemCount; ++i) {
        // Hidden items take up no room, so they are left out. The grown rectangle asks for a gap
        // of 4 pixels on each side, not just for no overlap.
        if (i != city && canvas->itemLabel(i)->isVisible())
            QVERIFY2(!canvas->getWaybillLabelRect(i).intersects(placed.adjusted(-4, -4, 4, 4)),
                     qPrintable(WaybillTemplateWidget::itemText(i)));
    }
}

void TemplateManagerTest::parameterChecks_data()
{
    QTest::addColumn<QString>("name");
    // A keyword, not a path: parameterChecks() makes the file for it, and anything but "text" and
    // "huge" means the good picture.
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("tips");
    const QStringList none;
    QTest::newRow("too small") << "新的"
                               << "good"
                               << "99"
                               << "120" << QStringList {QStringLiteral("宽度、高度不能小于100mm")};
    // One empty side counts as no size given, so the tip asks for the size rather than naming the
    // lower limit.
    QTest::newRow("width empty") << "新的"
                                 << "good"
                                 << ""
                                 << "120" << QStringList {QStringLiteral("请填写运单尺寸")};
    QTest::newRow("a system template's name")
        << "EMS"
        << "good"
        << "200"
        << "120" << QStringList {QStringLiteral("已存在同名模板，请重新输入")};
    // Names are compared with regard to case, so "ems" may stand beside the system template "EMS".
    QTest::newRow("other case passes") << "ems"
                                       << "good"
                                       << "200"
                                       << "120" << none;
    QTest::newRow("blanks are a name") << "   "
                                       << "good"
                                       << "200"
                                       << "120" << none;
    QTest::newRow("not a picture")
        << "新的"
        << "text"
        << "200"
        << "120" << QStringList {QStringLiteral("图片文件无法解析，请重新选择")};
    QTest::newRow("picture too large")
        << "新的"
        << "huge"
        << "200"
        << "120" << QStringList {QStringLiteral("图片文件无法解析，请重新选择")};
}

void TemplateManagerTest::parameterChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QStringList, tips);
    const QString folder = TestSupport::home() + QStringLiteral("/choices/");
    // The good picture is always written and is the default; the two bad cases below only point
    // the path elsewhere.
    QString path = writePicture(folder + QStringLiteral("good.png"), QSize(50, 40));
    if (image == QLatin1String("text")) {
        path = folder + QStringLiteral("notes.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which closes the file and flushes the text before
        // the dialog reads it.
        file.write("not a picture");
    } else if (image == QLatin1String("huge")) {
        // Only the header says 12000 x 20: the size is refused before anything is decoded.
        path = writePicture(folder + QStringLiteral("huge.png"), QSize(12000, 20));
    }
    auto *dialog = new WaybilltempParamWindow(QString());
    dialog->setTitleName(QStringLiteral("新建模板"));
    QStringList names = WaybillTempData::getInstance()->getTemplateList();
    // The dialog finds a duplicate name by this list, so without it the row with the name "EMS"
    // would pass.
    dialog->setTempleteList(names);
    QSignalSpy added(dialog, &WaybilltempParamWindow::newTemplateEditInfo);
    dialog->show();
    // The company is the same valid one in all rows, so a tip can come only from the name, the
    // picture or the size.
    fillParameters(dialog, name, QStringLiteral("EMS"), path, width, height);
    QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    QCOMPARE(shownTips(dialog), tips);
    // An accepted save sends its signal exactly once, a refused one not at all.
    QCOMPARE(added.count(), tips.isEmpty() ? 1 : 0);
    // A refused dialog is still open and has to be cancelled; an accepted one needs no further
    // click.
    if (!tips.isEmpty())
        QTest::mouseClick(dialog->getCancelBtnPointer(), Qt::LeftButton);
}

void TemplateManagerTest::renameToAnExistingNameIsRefused()
{
    storeWithOneCustom();
    WaybillTempData::getInstance()->setCurrentSelectedTemp(12);
    TradeManagerWaybillTemplate editor;
    QSignalSpy renamed(&editor, &TradeManagerWaybillTemplate::tempNameChanged);
    QStringList seen;
    // Two saves in one dialog: the first is refused and leaves it open, so the second can go
    // through with another name. The tips are read in between, while they still show the refusal.
    answerNext<WaybilltempParamWindow>([&seen](WaybilltempParamWindow *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"))
            ->setText(QStringLiteral("EMS"));
        QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
        seen = shownTips(dialog);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_tempName"))
            ->setText(QStringLiteral("改名了"));
        QTest::mouseClick(dialog->getSaveBtnPointer(), Qt::LeftButton);
    });
    editor.editTemplateInfo(12);
    QCOMPARE(seen, QStringList {QStringLiteral("已存在同名模板，请重新输入")});
    // One signal for two saves: the refused name was never announced.
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("改名了"));
    // The name is kept twice, in the list of names and in the template, and a rename has to change
    // both.
    QCOMPARE(editor.workingCopy().templateNames.at(12), QStringLiteral("改名了"));
    QCOMPARE(editor.workingCopy().templates.at(12).name, QStringLiteral("改名了"));
}

void TemplateManagerTest::switchingAfterAMoveAsksAndKeepsTheMoveOnYes()
{
    auto page = openPage();
    QVERIFY(page);
    WaybillTempLabel *label = page->editor()->canvas()->itemLabel(0);
    const QPoint before = label->pos();
    QTest::keyClick(label->frame(), Qt::Key_Left);
    TestSupport::Answers yes({Question::Answer::Yes});
    // The press leaves template 0 with an unsaved move, which brings up the question before the
    // switch to template 1.
    pressItem(page->tree(), page->tree()->topLevelItem(0)->child(1));
    QCOMPARE(yes.asked(), 1);
    QVERIFY(yes.texts().contains(QStringLiteral("当前运单模板已进行修改，是否保存修改？")));
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 1);
    // Looks at template 0, the one just left: the key moved its first label one pixel to the left,
    // and Yes keeps that.
    const waybillLabelInfo &kept = page->editor()->workingCopy().templates.at(0).labels.at(0);
    QCOMPARE(kept.x, before.x() - 1);
    // Yes keeps the move in the working copy without writing it, so the copy still counts as
    // changed.
    QVERIFY(page->editor()->workingCopy().isModified);

    // The delivery-list side hides the editor, which hands its list to the store for the print
    // dialogs.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btn_deliver")),
                      Qt::LeftButton);
    QVERIFY(!page->editor()->isVisible());
    QCOMPARE(WaybillTempData::getInstance()->templateAt(0).labels.at(0).x, before.x() - 1);
    // The changed state moves along with the list: the store now has something to write and the
    // editor's copy does not.
    QVERIFY(WaybillTempData::getInstance()->getWaybillTemplateList().isModified);
    QVERIFY(!page->editor()->workingCopy().isModified);
}

void TemplateManagerTest::rightPressOffersDeleteOnlyForCustomTemplates()
{
    storeWithOneCustom();
    auto page = openPage();
    QVERIFY(page);
    QTreeWidget *tree = page->tree();
    // A right press also makes the template under it the current one, so the menu's actions apply
    // to the item that was pressed.
    pressItem(tree, tree->topLevelItem(0)->child(2), Qt::RightButton);
    QVERIFY(page->contextMenu()->isVisible());
    // Editing is offered for system templates as well; deleting is the one action they refuse.
    QVERIFY(!page->deleteAction()->isEnabled());
    QVERIFY(page->editAction()->isEnabled());
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 2);
    pressItem(tree, tree->topLevelItem(1)->child(0), Qt::RightButton);
    QVERIFY(page->deleteAction()->isEnabled());
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 12);
    // A left press anywhere on the tree closes the menu; a group item changes nothing.
    pressItem(tree, tree->topLevelItem(0));
    QVERIFY(!page->contextMenu()->isVisible());
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 12);
    QVERIFY(tree->topLevelItem(1)->child(0)->isSelected());
    QVERIFY(!tree->topLevelItem(0)->isSelected());
}

void TemplateManagerTest::deletingACustomTemplateRemovesItsPicture()
{
    storeWithOneCustom();
    // The page opens on the store's current template, so the delete action below has the custom
    // one to work on without a press on the tree.
    WaybillTempData::getInstance()->setCurrentSelectedTemp(12);
    const QString picture = WaybillTempData::templateFolder() + QStringLiteral("/1.jpg");
    // A file that is not one of the account's numbered pictures stays whatever the file says.
    const QString stranger
        = writePicture(TestSupport::home() + QStringLiteral("/keep.jpg"), QSize(10, 10), "JPG");
    auto page = openPage();
    QVERIFY(page);
    QVERIFY(QFile::exists(picture));
    TestSupport::Answers yes({Question::Answer::Yes});
    // Triggered directly, without the menu: the action works on the current template and asks
    // before it removes anything.
    page->deleteAction()->trigger();
    QCOMPARE(yes.asked(), 1);
    QVERIFY(yes.texts().contains(QStringLiteral("确认删除该运单模板？\n删除后无法恢复。")));
    // The picture goes at once, before the page is closed and the list is written.
    QVERIFY(!QFile::exists(picture));
    QCOMPARE(page->tree()->topLevelItem(1)->childCount(), 0);
    // Index 12 no longer exists after the delete, so the choice falls back to the first system
    // template.
    QCOMPARE(WaybillTempData::getInstance()->getCurrentSelectedTemp(), 0);
    QVERIFY(page->tree()->topLevelItem(0)->child(0)->isSelected());
    // Closing the page releases the store, so the count below comes from the files and shows that
    // the delete was written.
    page.reset();
    QCOMPARE(WaybillTempData::getInstance()->templateCount(), 12);
    QVERIFY(QFile::exists(stranger));
}

TORAVI_TEST_CLASS(TemplateManagerTest)
#include "TemplateManagerTest.moc"
