#ifndef CONTROLMANAGERCLASS_H
#define CONTROLMANAGERCLASS_H

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Lets windows that do not know each other talk. The signals with a result are calls across
// windows: their receivers connect directly, so the emitter gets the last slot's answer at once.
class ControlManagerClass : public QObject
{
    Q_OBJECT
public:
    static ControlManagerClass *getInstance();

    // The print calls carry the order's print record (DeliverCommonInfo_t of the print module)
    // inside a QVariant and the print phase (PrintDeviceStatus) as an int, so the hub knows no
    // type of a higher folder.
    bool NotifyGetPrintFilePath(const QVariant &delivrinfo);
    QPixmap NotifyGetWaybillImage(int templateIndex, const QVariant &delivrinfo);
    QStringList NotifyGetWaybillTemplateList();
    QString NotifyCloseTradeTmplateW();
    bool NotifyPrintStatus(int etype, const QString &printname, int tmplateIndex);
    void NotifyOpenCommodityForModule(int index);
    void NotifyExcelUploadFInished(const QString &filename, const QString &fileId);
    void NotifyRefreashCommodityDetailData(const QString &key);
    int NotifyGetCMDetailDataObject(QString &productCode, QJsonObject &obj);
    void NotifyRefreashCMMainProcuctData(const QString &productCode,
                                         const QMap<QString, QString> &value,
                                         const QStringList &keys,
                                         const QVector<QStringList> &childvalues);
    void NotifyRefreashCommodityLeftData();
    int notifyTradeOrderPrintIndex(int index);
    void NotifyOfficialPluginType(int type);
    void NotifyRetryDownloadItem(const QString &fileId);
    void NotifyCloseDownloadItem(const QString &fileId);
    void NotifyDownloadingCount(int cnt);
    void NotifyChangeSystemSetIndex(int index);
    void NotifyDownloadPathChanged();
    void NotifyHomeGuidePageClosed();
    void NotifyMergeOrder(bool merge);
    void NotifyTradeOrderRuleChanged();

    void setOfficialPluginType(int type) { official_plugin_type = type; }
    int getOfficialPluginType() const { return official_plugin_type; }

signals:
    bool signalGetPrintFilePath(QVariant delivrinfo);
    QPixmap signalGetWaybillImage(int templateIndex, QVariant delivrinfo);
    QStringList signalGetWaybillTemplateList();
    QString signalClosedMainTab();
    bool signalPrintStatus(int etype, QString printname, int tmplateIndex);
    void signalOpenCommdityWindow(int index);
    void signalExcelUploadFInished(QString filename, QString fileId);
    void signalRefreashcmDetailData(QString key);
    int signalGetCMDetailDataObject(QString &productCode, QJsonObject &obj);
    void signalRefreashcmProcuctData(QString productCode,
                                     QMap<QString, QString> value,
                                     QStringList keys,
                                     QVector<QStringList> childvalues);
    void signalRefreashCommodityLeftData();
    int signalTradeOrderPrintIndex(int index);
    void officialPluginType(int type);
    void signalDownloadItem(QString fileId);
    void signalCloseDownloadItem(QString fileId);
    void signalDownloadCnt(int cnt);
    void signalChangeSystemSetIndex(int index);
    void signalDownloadPathChanged();
    void signalHomeGuidePageClosed();
    void signalMergeOrder(bool merge);
    void signalTradeOrderRuleChanged();

private:
    ControlManagerClass();

    int official_plugin_type = 0;
};

#endif // CONTROLMANAGERCLASS_H
