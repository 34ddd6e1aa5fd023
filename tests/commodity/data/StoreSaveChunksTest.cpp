/*
 * Checks that edits of many products are saved in chunks of at most ten, that savedNum carries the
 * running total once a chunk is committed, and that empty, cancelled, failing and mismatched
 * batches end with the signals their callers expect. The saver, its writer and the database are
 * shared by all tests, so tables are cleared before a test and spies are set up before a batch
 * starts. The writer answers from the database thread, so a test first waits on a spy, which runs
 * the event loop, and reads the tables after that.
 */
#include "GoodsStoreFixture.h"

#include "commodity/data/CMSaveLocalDate.h"
#include "commodity/data/CommidityDataStore.h"
#include "commodity/data/StoreCommidityData.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

using namespace GoodsStoreFixture;

namespace {

CMSaveLocalDate *saver()
{
    return CMSaveLocalDate::getInstance();
}

// Argument 3 tells the writer what a chunk holds: 0 for products, 2 for skus that belong with a
// product chunk still to come.
QList<int> chunkParams(const QSignalSpy &spy)
{
    QList<int> params;
    for (const QList<QVariant> &call : spy)
        params.append(call.at(3).toInt());
    return params;
}

// Price, stock and time are the same in every sku, so rows differ only by code. For K1-a, orgValue
// becomes {"subCmCode":"K1-a"}, which is read back from the column spare1.
childCommidityListStr skus(const QString &product, const QStringList &codes)
{
    childCommidityListStr list;
    list.productCode = product;
    for (const QString &code : codes) {
        childCommidityListStr::childItemStr sku;
        sku.subCmName = QStringLiteral("规格 ") + code;
        sku.subCmCode = code;
        sku.subPrice = QStringLiteral("9.9");
        sku.subStock = QStringLiteral("4");
        sku.lastModifyTime = QStringLiteral("2026-12-01 10:00:00");
        sku.orgValue = QStringLiteral("{\"subCmCode\":\"%1\"}").arg(code);
        list.childs.append(sku);
    }
    return list;
}

} // namespace

class StoreSaveChunksTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { login(); }
    void init() { clearTables(); }

    void chunksOfTenCountCommittedProducts()
    {
        QStringList codes;
        QVector<QStringList> values;
        // 25 products make chunks of 10, 10 and 5. Each value row is one entry longer than the
        // column list, to check that the surplus is cut.
        for (int i = 0; i < 25; ++i) {
            codes.append(QStringLiteral("C%1").arg(i));
            insertProduct(codes.last(), {{"cmTitle", "before"}});
            values.append({QStringLiteral("标题 %1").arg(i), QStringLiteral("extra")});
        }
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        QSignalSpy chunks(saver(), &CMSaveLocalDate::setSelectedGoodsData);
        saver()->saveMainProductDate(codes, values, {"cmTitle"});
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 3, 20000);
        QCOMPARE(saved.at(0).at(0).toInt(), 10);
        QCOMPARE(saved.at(1).at(0).toInt(), 20);
        QCOMPARE(saved.at(2).at(0).toInt(), 25);
        QCOMPARE(chunks.count(), 3);
        QCOMPARE(chunks.at(2).at(0).toStringList().size(), 5);
        // Values beyond the columns are not handed on.
        QCOMPARE(chunks.at(0).at(2).value<QVector<QStringList>>().first(), QStringList {"标题 0"});
        // The mark is set although only cmTitle was passed, and the old title is kept in the
        // second table.
        QCOMPARE(count(QStringLiteral("mainProductInfo"), QStringLiteral("isModified = '1'")), 25);
        QCOMPARE(
            count(QStringLiteral("mainProductInfoModify"), QStringLiteral("cmTitle = 'before'")),
            25);
    }

    void emptyBatchStillAnswers()
    {
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        QSignalSpy chunks(saver(), &CMSaveLocalDate::setSelectedGoodsData);
        // One empty chunk still goes to the writer, so a caller waiting for savedNum gets its
        // answer, 0.
        saver()->saveMainProductDate({}, {}, {"cmTitle"});
        QVERIFY(saved.wait(20000));
        QCOMPARE(saved.first().at(0).toInt(), 0);
        QCOMPARE(chunks.count(), 1);
    }

    void cancelStopsAfterTheChunkInFlight()
    {
        QStringList codes;
        QVector<QStringList> values;
        for (int i = 0; i < 30; ++i) {
            codes.append(QStringLiteral("S%1").arg(i));
            insertProduct(codes.last());
            values.append({QStringLiteral("0")});
        }
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        QSignalSpy chunks(saver(), &CMSaveLocalDate::setSelectedGoodsData);
        // The user cancels while the second chunk is being written.
        const QMetaObject::Connection cancel
            = connect(saver(), &CMSaveLocalDate::setSelectedGoodsData, this, [&chunks] {
                  // The spy was connected before this slot, so it already counts the chunk being
                  // sent: 2 means the second one.
                  if (chunks.count() == 2)
                      saver()->stop_flag = true;
              });
        saver()->saveMainProductDate(codes, values, {"saleStatus"});
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 20000);
        // The saver outlives the test and the slot refers to the local spy, so a connection left
        // in place would touch a dead object later.
        disconnect(cancel);
        // The chunk in flight is finished and counted; the last ten products are never sent.
        QCOMPARE(saved.last().at(0).toInt(), 20);
        QCOMPARE(chunks.count(), 2);
        QCOMPARE(count(QStringLiteral("mainProductInfo"), QStringLiteral("isModified = '1'")), 20);
    }

    void childModeStoresSkusWithTheirProduct()
    {
        insertProduct(QStringLiteral("K1"), {{"invQty", "3"}});
        insertProduct(QStringLiteral("K2"), {{"invQty", "3"}});
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        QSignalSpy chunks(saver(), &CMSaveLocalDate::setSelectedGoodsData);
        // K1 has productType 0 and two sku lists, K2 has 1 and one list. Only K1's lists are sent,
        // one chunk each, ahead of the products.
        saver()->saveChildProductDate(
            {"K1", "K2"},
            {{"0", "8"}, {"1", "9"}},
            {"productType", "invQty"},
            {skus("K1", {"K1-a", "K1-b"}), skus("K1", {"K1-c"}), skus("K2", {"K2-a"})});
        QVERIFY(saved.wait(20000));
        QCOMPARE(chunkParams(chunks), (QList<int> {2, 2, 0}));
        // The productType column goes out as isModified, and both products end with 1 there,
        // whatever their productType was.
        QCOMPARE(chunks.last().at(1).toStringList(), (QStringList {"isModified", "invQty"}));
        QCOMPARE(sql(QStringLiteral("SELECT subCmCode, productCode, spare1 FROM childProductInfo "
                                    "ORDER BY subCmCode")),
                 (QVector<QStringList> {{"K1-a", "K1", "{\"subCmCode\":\"K1-a\"}"},
                                        {"K1-b", "K1", "{\"subCmCode\":\"K1-b\"}"},
                                        {"K1-c", "K1", "{\"subCmCode\":\"K1-c\"}"}}));
        QCOMPARE(sql(QStringLiteral("SELECT productCode, invQty, isModified FROM mainProductInfo "
                                    "ORDER BY productCode")),
                 (QVector<QStringList> {{"K1", "8", "1"}, {"K2", "9", "1"}}));
    }

    void failingChunkIsReported()
    {
        insertProduct(QStringLiteral("F1"));
        QSignalSpy failed(saver(), &CMSaveLocalDate::saveFailed);
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        // A column the writer does not know: the chunk is rolled back and the batch stops.
        saver()->saveMainProductDate({"F1"}, {{"x"}}, {"noSuchColumn"});
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.first().at(0).toInt(), 0);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(count(QStringLiteral("mainProductInfoModify")), 0);
        // A batch whose values do not match its products is refused before anything is sent.
        QSignalSpy chunks(saver(), &CMSaveLocalDate::setSelectedGoodsData);
        // Two products but one value row: saveFailed comes before the call returns, so no wait is
        // needed.
        saver()->saveMainProductDate({"F1", "F2"}, {{"x"}}, {"cmTitle"});
        QCOMPARE(failed.count(), 2);
        QCOMPARE(chunks.count(), 0);
    }

    // An upload writes its outcome through the same writer while a batch is being saved.
    void otherRequestersAnswersLeaveTheBatchAlone()
    {
        QStringList codes;
        QVector<QStringList> values;
        for (int i = 0; i < 20; ++i) {
            codes.append(QStringLiteral("M%1").arg(i));
            insertProduct(codes.last(), {{"cmTitle", "before"}});
            values.append({QStringLiteral("批量 %1").arg(i)});
        }
        insertProduct(QStringLiteral("U1"));
        StoreCommidityData *writer = CommidityDataStore::getInstance()->writer;
        // The writer runs on the database thread: its answers are read here, queued.
        QList<QPair<quint64, int>> answers;
        // Gives the connection a receiver in the test's thread. Declared after answers, it is
        // destroyed first, so no late answer can reach a dead list.
        QObject context;
        connect(writer, &StoreCommidityData::finished, &context, [&answers](int flag, quint64 id) {
            answers.append({id, flag});
        });
        QSignalSpy saved(saver(), &CMSaveLocalDate::savedNum);
        QSignalSpy failed(saver(), &CMSaveLocalDate::saveFailed);
        saver()->saveMainProductDate(codes, values, {"cmTitle"});
        const quint64 upload = StoreCommidityData::newRequestId();
        // Posted to the writer's own thread, so these calls run between chunks and never in the
        // middle of one.
        QMetaObject::invokeMethod(
            writer,
            [writer, upload] {
                // One without a name that fails, one that names itself and is stored.
                writer->storeModifiedGoodsData({"U1"}, {"noSuchColumn"}, {{"x"}}, 0);
                writer->storeRequestedGoodsData({"U1"}, {"upLoadFail"}, {{"4"}}, 0, upload);
            },
            Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 20000);
        QCOMPARE(saved.at(0).at(0).toInt(), 10);
        QCOMPARE(saved.at(1).at(0).toInt(), 20);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(count(QStringLiteral("mainProductInfo"), QStringLiteral("cmTitle LIKE '批量%'")),
                 20);
        // Two chunks and two single calls give four answers. They are queued apart from savedNum,
        // so two saved chunks do not mean that all of them have arrived.
        QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 4, 20000);
        QList<int> uploadAnswers;
        QList<int> anonymous;
        for (const auto &answer : qAsConst(answers)) {
            if (answer.first == upload)
                uploadAnswers << answer.second;
            else if (answer.first == 0)
                anonymous << answer.second;
        }
        QCOMPARE(uploadAnswers, QList<int> {0});
        // Exactly one answer has id 0, so the chunks of the batch carry ids of their own and the
        // unnamed failure cannot be taken for theirs.
        QCOMPARE(anonymous, QList<int> {-1});
        QCOMPARE(sql(QStringLiteral("SELECT upLoadFail FROM mainProductInfo WHERE productCode = "
                                    "'U1'")),
                 (QVector<QStringList> {{"4"}}));
    }
};

TORAVI_TEST_CLASS(StoreSaveChunksTest)
#include "StoreSaveChunksTest.moc"
