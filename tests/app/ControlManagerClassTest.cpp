#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/kit/PrintRecords.h"

#include <QMutex>
#include <QSignalSpy>
#include <QThread>

#include <functional>

using Notify = std::function<void(ControlManagerClass *)>;
Q_DECLARE_METATYPE(Notify)

// Stands in for the waybill canvas and the other windows that answer the hub's calls.
class HubAnswerer : public QObject
{
    Q_OBJECT
public:
    explicit HubAnswerer(const QString &closeAnswer = QString(), int printIndex = 0)
        : m_closeAnswer(closeAnswer)
        , m_printIndex(printIndex)
    { }

    QList<int> phases;
    QStringList printedOrders;

public slots:
    QPixmap getWaybillImage(int templateIndex, QVariant record)
    {
        const DeliverCommonInfo_t delivrinfo = record.value<DeliverCommonInfo_t>();
        if (delivrinfo.orderCode.isEmpty())
            return QPixmap();
        QPixmap image(100 + templateIndex, 50);
        image.fill(Qt::white);
        return image;
    }
    bool getPrintFilePath(QVariant record)
    {
        const DeliverCommonInfo_t delivrinfo = record.value<DeliverCommonInfo_t>();
        printedOrders.append(delivrinfo.orderCode);
        return !delivrinfo.orderCode.isEmpty();
    }
    bool onPrintStatus(int etype, QString printname, int tmplateIndex)
    {
        Q_UNUSED(printname)
        Q_UNUSED(tmplateIndex)
        phases.append(etype);
        return etype != PrintAbort;
    }
    QString onNotifyCloseMainTabClosed() { return m_closeAnswer; }
    int onPrintIndex(int index) { return index + m_printIndex; }
    int onGetCMDetailDataObject(QString &productCode, QJsonObject &obj)
    {
        obj.insert(QStringLiteral("productCode"), productCode);
        productCode += QStringLiteral("-seen");
        return 1;
    }

private:
    QString m_closeAnswer;
    int m_printIndex;
};

class ControlManagerClassTest : public QObject
{
    Q_OBJECT
private slots:
    void callsWithoutReceiverGiveDefaults();
    void printSignalsKeepTheirSignatures_data();
    void printSignalsKeepTheirSignatures();
    void waybillCanvasAnswersOverDirectConnections();
    void lastConnectedReceiverAnswers();
    void receiverFillsTheDetailObject();
    void notificationsReachTheirOwnSignal_data();
    void notificationsReachTheirOwnSignal();
    void productRefreshCrossesThreadsQueued();
    void storingThePluginTypeEmitsNothing();
};

void ControlManagerClassTest::callsWithoutReceiverGiveDefaults()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    QCOMPARE(hub, ControlManagerClass::getInstance());
    DeliverCommonInfo_t record;
    record.orderCode = QStringLiteral("A1");
    QCOMPARE(hub->NotifyGetWaybillTemplateList(), QStringList());
    QCOMPARE(hub->NotifyGetPrintFilePath(QVariant::fromValue(record)), false);
    QVERIFY(hub->NotifyGetWaybillImage(0, QVariant::fromValue(record)).isNull());
    QCOMPARE(hub->NotifyCloseTradeTmplateW(), QString());
    QCOMPARE(hub->NotifyPrintStatus(PrintStart, QStringLiteral("printer"), 0), false);
    QCOMPARE(hub->notifyTradeOrderPrintIndex(3), 0);
    QString code = QStringLiteral("P1");
    QJsonObject object;
    QCOMPARE(hub->NotifyGetCMDetailDataObject(code, object), 0);
    QVERIFY(object.isEmpty());
}

void ControlManagerClassTest::printSignalsKeepTheirSignatures_data()
{
    QTest::addColumn<QByteArray>("signature");
    // The print dialogs connect these by name; the record travels in a QVariant.
    QTest::newRow("waybill image") << QByteArray("signalGetWaybillImage(int,QVariant)");
    QTest::newRow("print file path") << QByteArray("signalGetPrintFilePath(QVariant)");
    QTest::newRow("print status") << QByteArray("signalPrintStatus(int,QString,int)");
    QTest::newRow("close main tab") << QByteArray("signalClosedMainTab()");
}

void ControlManagerClassTest::printSignalsKeepTheirSignatures()
{
    QFETCH(QByteArray, signature);
    QVERIFY(ControlManagerClass::staticMetaObject.indexOfSignal(signature.constData()) >= 0);
}

void ControlManagerClassTest::waybillCanvasAnswersOverDirectConnections()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    HubAnswerer canvas;
    connect(hub,
            &ControlManagerClass::signalGetWaybillImage,
            &canvas,
            &HubAnswerer::getWaybillImage,
            Qt::DirectConnection);
    connect(hub,
            &ControlManagerClass::signalGetPrintFilePath,
            &canvas,
            &HubAnswerer::getPrintFilePath,
            Qt::DirectConnection);
    connect(hub,
            &ControlManagerClass::signalPrintStatus,
            &canvas,
            &HubAnswerer::onPrintStatus,
            Qt::DirectConnection);

    DeliverCommonInfo_t record;
    record.orderCode = QStringLiteral("ORDER-7");
    const QPixmap image = hub->NotifyGetWaybillImage(5, QVariant::fromValue(record));
    QCOMPARE(image.size(), QSize(105, 50));
    QVERIFY(hub->NotifyGetWaybillImage(5, QVariant::fromValue(DeliverCommonInfo_t())).isNull());

    QVERIFY(hub->NotifyPrintStatus(PrintStart, QStringLiteral("printer"), 2));
    QVERIFY(hub->NotifyGetPrintFilePath(QVariant::fromValue(record)));
    QVERIFY(!hub->NotifyGetPrintFilePath(QVariant::fromValue(DeliverCommonInfo_t())));
    QVERIFY(hub->NotifyPrintStatus(PrintEnd, QString(), -1));
    QVERIFY(!hub->NotifyPrintStatus(PrintAbort, QString(), -1));
    QCOMPARE(canvas.printedOrders, (QStringList {QStringLiteral("ORDER-7"), QString()}));
    QCOMPARE(canvas.phases, (QList<int> {PrintStart, PrintEnd, PrintAbort}));
}

void ControlManagerClassTest::lastConnectedReceiverAnswers()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    {
        HubAnswerer keepOpen(QStringLiteral("ignoreClose"), 10);
        HubAnswerer letClose(QString(), 20);
        connect(hub,
                &ControlManagerClass::signalClosedMainTab,
                &letClose,
                &HubAnswerer::onNotifyCloseMainTabClosed);
        connect(hub,
                &ControlManagerClass::signalClosedMainTab,
                &keepOpen,
                &HubAnswerer::onNotifyCloseMainTabClosed);
        connect(hub,
                &ControlManagerClass::signalTradeOrderPrintIndex,
                &keepOpen,
                &HubAnswerer::onPrintIndex);
        connect(hub,
                &ControlManagerClass::signalTradeOrderPrintIndex,
                &letClose,
                &HubAnswerer::onPrintIndex);
        QCOMPARE(hub->NotifyCloseTradeTmplateW(), QStringLiteral("ignoreClose"));
        QCOMPARE(hub->notifyTradeOrderPrintIndex(1), 21);
    }
    // Receivers that are gone no longer answer.
    QCOMPARE(hub->NotifyCloseTradeTmplateW(), QString());
    QCOMPARE(hub->notifyTradeOrderPrintIndex(1), 0);
}

void ControlManagerClassTest::receiverFillsTheDetailObject()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    HubAnswerer editor;
    connect(hub,
            &ControlManagerClass::signalGetCMDetailDataObject,
            &editor,
            &HubAnswerer::onGetCMDetailDataObject);
    QString code = QStringLiteral("P-100");
    QJsonObject object;
    QCOMPARE(hub->NotifyGetCMDetailDataObject(code, object), 1);
    QCOMPARE(object.value(QStringLiteral("productCode")).toString(), QStringLiteral("P-100"));
    QCOMPARE(code, QStringLiteral("P-100-seen"));
}

void ControlManagerClassTest::notificationsReachTheirOwnSignal_data()
{
    QTest::addColumn<Notify>("notify");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariant>("firstArgument");

    const QString file = QStringLiteral("goods.xlsx");
    QTest::newRow("open commodity")
        << Notify([](ControlManagerClass *h) { h->NotifyOpenCommodityForModule(4); })
        << QByteArray(SIGNAL(signalOpenCommdityWindow(int))) << QVariant(4);
    QTest::newRow("excel upload") << Notify([file](ControlManagerClass *h) {
        h->NotifyExcelUploadFInished(file, "id9");
    }) << QByteArray(SIGNAL(signalExcelUploadFInished(QString, QString)))
                                  << QVariant(file);
    QTest::newRow("detail refresh")
        << Notify([](ControlManagerClass *h) { h->NotifyRefreashCommodityDetailData("k1"); })
        << QByteArray(SIGNAL(signalRefreashcmDetailData(QString))) << QVariant("k1");
    QTest::newRow("left data") << Notify([](ControlManagerClass *h) {
        h->NotifyRefreashCommodityLeftData();
    }) << QByteArray(SIGNAL(signalRefreashCommodityLeftData()))
                               << QVariant();
    QTest::newRow("plugin type") << Notify(
        [](ControlManagerClass *h) { h->NotifyOfficialPluginType(3); })
                                 << QByteArray(SIGNAL(officialPluginType(int))) << QVariant(3);
    QTest::newRow("retry download")
        << Notify([](ControlManagerClass *h) { h->NotifyRetryDownloadItem("f1"); })
        << QByteArray(SIGNAL(signalDownloadItem(QString))) << QVariant("f1");
    QTest::newRow("close download")
        << Notify([](ControlManagerClass *h) { h->NotifyCloseDownloadItem("f2"); })
        << QByteArray(SIGNAL(signalCloseDownloadItem(QString))) << QVariant("f2");
    QTest::newRow("downloading count")
        << Notify([](ControlManagerClass *h) { h->NotifyDownloadingCount(2); })
        << QByteArray(SIGNAL(signalDownloadCnt(int))) << QVariant(2);
    QTest::newRow("settings page")
        << Notify([](ControlManagerClass *h) { h->NotifyChangeSystemSetIndex(5); })
        << QByteArray(SIGNAL(signalChangeSystemSetIndex(int))) << QVariant(5);
    QTest::newRow("download path")
        << Notify([](ControlManagerClass *h) { h->NotifyDownloadPathChanged(); })
        << QByteArray(SIGNAL(signalDownloadPathChanged())) << QVariant();
    QTest::newRow("guide closed") << Notify(
        [](ControlManagerClass *h) { h->NotifyHomeGuidePageClosed(); })
                                  << QByteArray(SIGNAL(signalHomeGuidePageClosed())) << QVariant();
    QTest::newRow("merge order") << Notify(
        [](ControlManagerClass *h) { h->NotifyMergeOrder(true); })
                                 << QByteArray(SIGNAL(signalMergeOrder(bool))) << QVariant(true);
    QTest::newRow("order rule") << Notify(
        [](ControlManagerClass *h) { h->NotifyTradeOrderRuleChanged(); })
                                << QByteArray(SIGNAL(signalTradeOrderRuleChanged())) << QVariant();
}

void ControlManagerClassTest::notificationsReachTheirOwnSignal()
{
    QFETCH(Notify, notify);
    QFETCH(QByteArray, signal);
    QFETCH(QVariant, firstArgument);

    ControlManagerClass *hub = ControlManagerClass::getInstance();
    // Every void signal of the hub is watched: the notification must reach its own one only.
    QList<QSignalSpy *> spies;
    int own = -1;
    const QMetaObject *meta = hub->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal || method.returnType() != QMetaType::Void)
            continue;
        const QByteArray name = QByteArray::number(QSIGNAL_CODE) + method.methodSignature();
        if (name == QMetaObject::normalizedSignature(signal.constData()))
            own = spies.size();
        spies.append(new QSignalSpy(hub, name.constData()));
    }
    QVERIFY(own >= 0);
    notify(hub);
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies.at(i)->count(), i == own ? 1 : 0);
    if (firstArgument.isValid())
        QCOMPARE(spies.at(own)->first().first(), firstArgument);
    qDeleteAll(spies);
}

void ControlManagerClassTest::productRefreshCrossesThreadsQueued()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    QThread thread;
    QObject model;
    model.moveToThread(&thread);
    thread.start();

    QMutex mutex;
    QString gotCode;
    QMap<QString, QString> gotValue;
    QVector<QStringList> gotChildren;
    bool onModelThread = false;
    connect(
        hub,
        &ControlManagerClass::signalRefreashcmProcuctData,
        &model,
        [&](QString productCode,
            QMap<QString, QString> value,
            QStringList keys,
            QVector<QStringList> childvalues) {
            Q_UNUSED(keys)
            QMutexLocker locker(&mutex);
            onModelThread = QThread::currentThread() == &thread;
            gotValue = value;
            gotChildren = childvalues;
            gotCode = productCode;
        },
        Qt::QueuedConnection);

    const QMap<QString, QString> value {{QStringLiteral("price"), QStringLiteral("9.90")},
                                        {QStringLiteral("title"), QStringLiteral("茶杯")}};
    const QVector<QStringList> children {{QStringLiteral("c1"), QStringLiteral("red")},
                                         {QStringLiteral("c2"), QStringLiteral("blue")}};
    hub->NotifyRefreashCMMainProcuctData(
        QStringLiteral("P9"), value, {QStringLiteral("price"), QStringLiteral("title")}, children);
    QVERIFY(TestSupport::waitUntil([&] {
        QMutexLocker locker(&mutex);
        return !gotCode.isEmpty();
    }));
    thread.quit();
    QVERIFY(thread.wait(5000));
    QVERIFY(onModelThread);
    QCOMPARE(gotCode, QStringLiteral("P9"));
    QCOMPARE(gotValue, value);
    QCOMPARE(gotChildren, children);
}

void ControlManagerClassTest::storingThePluginTypeEmitsNothing()
{
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    QSignalSpy spy(hub, &ControlManagerClass::officialPluginType);
    hub->setOfficialPluginType(3);
    QCOMPARE(spy.count(), 0);
    hub->NotifyOfficialPluginType(1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), 1);
}

TORAVI_TEST_CLASS(ControlManagerClassTest)
#include "ControlManagerClassTest.moc"
