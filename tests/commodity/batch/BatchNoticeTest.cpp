/*
 * Builds the notice inside a plain widget and checks what its label says in the failed, loading
 * and several-warehouses states. The label is found by its object name, and a press on a link is
 * played by emitting linkActivated with the link's href. Each notice is a child of a stack widget,
 * which deletes it when the test returns.
 */
#include "commodity/batch/CMParallelwaretipwindow.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QTest>

class BatchNoticeTest : public QObject
{
    Q_OBJECT
private slots:
    void retryShowsLoading()
    {
        QWidget owner;
        owner.resize(735, 500);
        auto *notice = new CMParallelwaretipwindow(&owner);
        // The notice leaves 8 pixels left, right and below and 44 above: 735 - 16 = 719 and 500 -
        // 52 = 448.
        QCOMPARE(notice->size(), QSize(719, 448));
        QCOMPARE(notice->pos(), QPoint(8, 44));
        QVERIFY(notice->isHidden());
        auto *label = notice->findChild<QLabel *>(QStringLiteral("contenLabel"));
        notice->setLoadFailedPage();
        QVERIFY(label->text().contains(QStringLiteral("href='reload'")));
        QVERIFY(label->text().contains(QStringLiteral("请重试")));
        emit label->linkActivated(QStringLiteral("reload"));
        QCOMPARE(label->text(), QStringLiteral("加载中..."));
    }

    void multiWarehousePageLinksOnlyWithAProduct()
    {
        QWidget owner;
        owner.resize(735, 500);
        auto *notice = new CMParallelwaretipwindow(&owner);
        auto *label = notice->findChild<QLabel *>(QStringLiteral("contenLabel"));
        notice->setMutilPage();
        QVERIFY(label->text().startsWith(QStringLiteral("多仓用户暂不支持批量修改库存，点击")));
        QVERIFY(!label->text().contains(QStringLiteral("href")));
        notice->setProductCode(QStringLiteral("600000001"));
        notice->setMutilPage();
        QVERIFY(label->text().contains(QStringLiteral("href='onlineedit'")));
        QVERIFY(label->text().contains(QStringLiteral("在线编辑")));
    }
};

TORAVI_TEST_CLASS(BatchNoticeTest)
#include "BatchNoticeTest.moc"
