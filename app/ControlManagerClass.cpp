#include "ControlManagerClass.h"

ControlManagerClass *ControlManagerClass::getInstance()
{
    // First reached on the GUI thread during start-up.
    static ControlManagerClass *const hub = new ControlManagerClass;
    return hub;
}

ControlManagerClass::ControlManagerClass()
{
    // The product refresh is received queued; its arguments must be known to the meta-type system.
    qRegisterMetaType<QMap<QString, QString>>("QMap<QString,QString>");
    qRegisterMetaType<QVector<QStringList>>("QVector<QStringList>");
}

bool ControlManagerClass::NotifyGetPrintFilePath(const QVariant &delivrinfo)
{
    return emit signalGetPrintFilePath(delivrinfo);
}

QPixmap ControlManagerClass::NotifyGetWaybillImage(int templateIndex, const QVariant &delivrinfo)
{
    return emit signalGetWaybillImage(templateIndex, delivrinfo);
}

QStringList ControlManagerClass::NotifyGetWaybillTemplateList()
{
    return emit signalGetWaybillTemplateList();
}

QString ControlManagerClass::NotifyCloseTradeTmplateW()
{
    return emit signalClosedMainTab();
}

bool ControlManagerClass::NotifyPrintStatus(int etype, const QString &printname, int tmplateIndex)
{
    return emit signalPrintStatus(etype, printname, tmplateIndex);
}

void ControlManagerClass::NotifyOpenCommodityForModule(int index)
{
    emit signalOpenCommdityWindow(index);
}

void ControlManagerClass::NotifyExcelUploadFInished(const QString &filename, const QString &fileId)
{
    emit signalExcelUploadFInished(filename, fileId);
}

void ControlManagerClass::NotifyRefreashCommodityDetailData(const QString &key)
{
    emit signalRefreashcmDetailData(key);
}

int ControlManagerClass::NotifyGetCMDetailDataObject(QString &productCode, QJsonObject &obj)
{
    return emit signalGetCMDetailDataObject(productCode, obj);
}

void ControlManagerClass::NotifyRefreashCMMainProcuctData(const QString &productCode,
                                                          const QMap<QString, QString> &value,
                                                          const QStringList &keys,
                                                          const QVector<QStringList> &childvalues)
{
    emit signalRefreashcmProcuctData(productCode, value, keys, childvalues);
}

void ControlManagerClass::NotifyRefreashCommodityLeftData()
{
    emit signalRefreashCommodityLeftData();
}

int ControlManagerClass::notifyTradeOrderPrintIndex(int index)
{
    return emit signalTradeOrderPrintIndex(index);
}

void ControlManagerClass::NotifyOfficialPluginType(int type)
{
    emit officialPluginType(type);
}

void ControlManagerClass::NotifyRetryDownloadItem(const QString &fileId)
{
    emit signalDownloadItem(fileId);
}

void ControlManagerClass::NotifyCloseDownloadItem(const QString &fileId)
{
    emit signalCloseDownloadItem(fileId);
}

void ControlManagerClass::NotifyDownloadingCount(int cnt)
{
    emit signalDownloadCnt(cnt);
}

void ControlManagerClass::NotifyChangeSystemSetIndex(int index)
{
    emit signalChangeSystemSetIndex(index);
}

void ControlManagerClass::NotifyDownloadPathChanged()
{
    emit signalDownloadPathChanged();
}

void ControlManagerClass::NotifyHomeGuidePageClosed()
{
    emit signalHomeGuidePageClosed();
}

void ControlManagerClass::NotifyMergeOrder(bool merge)
{
    emit signalMergeOrder(merge);
}

void ControlManagerClass::NotifyTradeOrderRuleChanged()
{
    emit signalTradeOrderRuleChanged();
}
