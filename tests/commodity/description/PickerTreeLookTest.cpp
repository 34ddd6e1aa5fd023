/*
 * Shows the photo picker, waits until its tree holds one root, and checks row heights and branch
 * marks on a rendering of the tree's viewport. The strip left of the root's row is searched twice
 * by containsMark: for the minus picture while the root is open, then for the plus picture once it
 * is collapsed.
 */
#include "MediaFixture.h"
#include "commodity/editor/CommodityChoosePhoto.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QTreeWidget>

#include <memory>

namespace {

// True when `mark` appears pixel for pixel somewhere inside `area` of `shot`.
bool containsMark(const QImage &shot, const QRect &area, const QImage &mark)
{
    const QRect inside = area.intersected(shot.rect());
    // QRect::bottom() is the last row inside, hence the + 1. In a strip with rows 0 to 25, a mark
    // 10 high is tried down to y = 16; a mark larger than the area is never tried and gives false.
    for (int y = inside.top(); y + mark.height() <= inside.bottom() + 1; ++y) {
        for (int x = inside.left(); x + mark.width() <= inside.right() + 1; ++x) {
            bool same = true;
            for (int my = 0; same && my < mark.height(); ++my) {
                for (int mx = 0; same && mx < mark.width(); ++mx) {
                    const QRgb m = mark.pixel(mx, my);
                    // Pixels of the mark that are not fully opaque blend with the background, so
                    // they are skipped. The shot is RGB32, whose pixels read back with alpha 255,
                    // so whole values can be compared.
                    if (qAlpha(m) == 255 && shot.pixel(x + mx, y + my) != m)
                        same = false;
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

} // namespace

// The category tree takes its look from the picker's sheet: 26 px rows and plus/minus marks.
class PickerTreeLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MediaFixture::ready()); }

    void treeRowsAndMarksFollowTheSheet()
    {
        std::unique_ptr<CommodityChoosePhoto> picker(
            new CommodityChoosePhoto(QStringLiteral("CommodityChoosePhoto")));
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.get()));
        QTreeWidget *tree = picker->treeWidget();
        QVERIFY(TestSupport::waitUntil(
            [&] { return tree->topLevelItemCount() == 1; }, 10000));
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QVERIFY(root->isExpanded());
        QVERIFY(root->childCount() > 0);
        QTreeWidgetItem *leaf = root->child(0);
        QTest::qWait(50);

        QCOMPARE(tree->visualItemRect(root).height(), 26);
        QCOMPARE(tree->visualItemRect(leaf).height(), 26);

        const QImage shot = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect rootRow = tree->visualItemRect(root);
        // An item's rectangle starts after its indentation, so the strip from x = 0 to its left
        // edge is where the branch mark is drawn. It is reused after the collapse, as folding
        // children leaves the first row in place.
        const QRect rootBranch(0, rootRow.top(), rootRow.left(), rootRow.height());
        const QImage minus = QImage(QStringLiteral(":/Resource/CommodityManagerWindow/minus.png"))
                                 .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!minus.isNull());
        QVERIFY2(containsMark(shot, rootBranch, minus), "open branch shows no minus mark");

        root->setExpanded(false);
        QTest::qWait(50);
        const QImage closed
            = tree->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage plus = QImage(QStringLiteral(":/Resource/CommodityManagerWindow/plus.png"))
                                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!plus.isNull());
        QVERIFY2(containsMark(closed, rootBranch, plus), "closed branch shows no plus mark");
    }
};

TORAVI_TEST_CLASS(PickerTreeLookTest)
#include "PickerTreeLookTest.moc"
