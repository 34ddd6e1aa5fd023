#include "legacyui/popups/QCustomItemModel.h"
#include "legacyui/popups/ItemDelegate.h"
#include "legacyui/popups/TreeItem.h"
#include "tests/support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QTreeView>
#include <QtTest>

namespace {
QJsonObject message(const QString &type, const QString &title)
{
    return QJsonObject {{"msgTypeName", type},
                        {"groups", QJsonArray {QJsonObject {{"fields", QJsonArray {title}}}}}};
}
} // namespace

class QCustomItemModelTest : public QObject
{
    Q_OBJECT

private slots:
    void groupsByTypeInArrivalOrder();
    void titleFallsBackToUnknown();
    void rolesOfGroupAndMessageRows();
    void insertedRowsAreAnnounced();
    void treeItemBounds();
    void delegatePaintsReadStateAndHover();
    void pressReportsIndex();
};

void QCustomItemModelTest::groupsByTypeInArrivalOrder()
{
    QCustomItemModel model({});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setTreeData(message("A", "a1"));
    model.setTreeData(message("B", "b1"));
    model.setTreeData(message("A", "a2"));
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex a = model.index(0, 0);
    const QModelIndex b = model.index(1, 0);
    QCOMPARE(a.data().toString(), QStringLiteral("A"));
    QCOMPARE(model.rowCount(a), 2);
    QCOMPARE(model.rowCount(b), 1);
    QCOMPARE(model.index(1, 0, a).data().toString(), QStringLiteral("a2"));
    QCOMPARE(model.index(1, 0, a).parent(), a);
    QCOMPARE(model.index(1, 0, a).data(QCustomItemModel::MessageRole).toJsonObject(),
             message("A", "a2"));

    // Messages without a type name share one group named by the empty text.
    model.setTreeData(QJsonObject {{"groups", QJsonArray()}});
    model.setTreeData(QJsonObject());
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(2, 0).data().toString(), QString());
    QCOMPARE(model.rowCount(model.index(2, 0)), 2);
}

void QCustomItemModelTest::titleFallsBackToUnknown()
{
    QCustomItemModel model({});
    model.setTreeData(QJsonObject {{"msgTypeName", "T"}});
    model.setTreeData(message("T", QString()));
    const QModelIndex group = model.index(0, 0);
    QCOMPARE(model.index(0, 0, group).data().toString(), QStringLiteral("未知"));
    QCOMPARE(model.index(1, 0, group).data().toString(), QStringLiteral("未知"));
}

void QCustomItemModelTest::rolesOfGroupAndMessageRows()
{
    QCustomItemModel model({});
    model.setTreeData(message("A", "a1"));
    const QModelIndex group = model.index(0, 0);
    const QModelIndex row = model.index(0, 0, group);
    QCOMPARE(group.data(QCustomItemModel::IsMessageRole).toBool(), false);
    QCOMPARE(row.data(QCustomItemModel::IsMessageRole).toBool(), true);
    QCOMPARE(row.data(Qt::FontRole).toBool(), true); // unread
    QVERIFY(!group.data(Qt::FontRole).isValid());
    QCOMPARE(model.flags(group), Qt::NoItemFlags);
    QVERIFY(model.flags(row) & Qt::ItemIsSelectable);
    QVERIFY(!model.index(0, 0, model.index(0, 1)).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QCOMPARE(model.setData(row, false, Qt::FontRole), false);
    QCOMPARE(row.data(Qt::FontRole).toBool(), false);
    QCOMPARE(changed.count(), 0);
    model.setData(group, true, Qt::FontRole);
    QVERIFY(!group.data(Qt::FontRole).isValid());
    QVERIFY(model.setData(row, QStringLiteral("新标题"), Qt::EditRole));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(row.data().toString(), QStringLiteral("新标题"));
}

void QCustomItemModelTest::insertedRowsAreAnnounced()
{
    QCustomItemModel model({});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QTreeView view;
    view.setModel(&model);
    view.show();
    model.setTreeData(message("A", "a1"));
    model.setTreeData(message("A", "a2"));
    QCOMPARE(inserted.count(), 3); // the group, then each message under it
    QCOMPARE(inserted.at(2).at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(inserted.at(2).at(1).toInt(), 1);
    view.expandAll();
    QVERIFY(view.visualRect(model.index(1, 0, model.index(0, 0))).isValid());
}

void QCustomItemModelTest::treeItemBounds()
{
    TreeItem root({QString()});
    QVERIFY(!root.insertChildren(1, 1, 1));
    QVERIFY(root.insertChildren(0, 0, 1));
    QVERIFY(root.insertChildren(0, 2, 1));
    QCOMPARE(root.childCount(), 2);
    QVERIFY(!root.child(-1));
    QVERIFY(!root.child(2));
    QCOMPARE(root.child(1)->childNumber(), 1);
    QCOMPARE(root.childNumber(), 0);
    QVERIFY(!root.setData(1, 1));
    QVERIFY(!root.data(3).isValid());
    QVERIFY(root.insertColumns(1, 2));
    QCOMPARE(root.child(0)->columnCount(), 3);
    QVERIFY(!root.removeColumns(2, 2));
    QVERIFY(root.removeColumns(0, 3));
    QCOMPARE(root.child(1)->columnCount(), 0);
    QVERIFY(!root.removeChildren(1, 2));
    QVERIFY(root.removeChildren(0, 1));
    root.DeleteAllItem();
    QCOMPARE(root.childCount(), 0);
}

void QCustomItemModelTest::delegatePaintsReadStateAndHover()
{
    QCustomItemModel model({});
    model.setTreeData(message("A", "WWWWWWWW"));
    const QModelIndex row = model.index(0, 0, model.index(0, 0));
    ItemDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 140, 27);
    option.state = QStyle::State_Enabled;

    auto render = [&](QStyle::State extra) {
        QImage image(140, 27, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem opt(option);
        opt.state |= extra;
        delegate.paint(&painter, opt, row);
        painter.end();
        return image;
    };
    auto hasColour = [](const QImage &image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    const QImage plain = render(QStyle::State_None);
    QVERIFY(!hasColour(plain, qRgb(235, 243, 255)));
    const QImage hovered = render(QStyle::State_MouseOver);
    QVERIFY(hasColour(hovered, qRgb(235, 243, 255)));
    QCOMPARE(hovered.pixel(70, 1), qRgb(255, 255, 255)); // above the rounded box
    QVERIFY(hasColour(hovered, qRgb(0, 102, 255)));

    // Bold while unread: marking it read thins the strokes.
    auto inked = [](const QImage &image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 200;
        return count;
    };
    const int bold = inked(plain);
    model.setData(row, false, Qt::FontRole);
    QVERIFY(inked(render(QStyle::State_None)) < bold);
}

void QCustomItemModelTest::pressReportsIndex()
{
    QCustomItemModel model({});
    model.setTreeData(message("A", "a1"));
    QTreeView view;
    view.setModel(&model);
    auto *delegate = new ItemDelegate(&view);
    delegate->setView(&view);
    view.setItemDelegate(delegate);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy expanded(delegate, &ItemDelegate::expanded);
    const QModelIndex group = model.index(0, 0);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.visualRect(group).center());
    QCOMPARE(expanded.count(), 1);
    QCOMPARE(expanded.first().first().toModelIndex(), group);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.visualRect(group).center());
    QTest::mousePress(view.viewport(), Qt::RightButton, {}, view.visualRect(group).center());
    QCOMPARE(expanded.count(), 1);
}

TORAVI_TEST_CLASS(QCustomItemModelTest)
#include "QCustomItemModelTest.moc"
