#include "CommodityImportRecordsQuery.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"
#include "widgets/QCusToolTip.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QSaveFile>

CommodityImportRecordsQuery *CommodityImportRecordsQuery::getInstance()
{
    static CommodityImportRecordsQuery *instance = new CommodityImportRecordsQuery;
    return instance;
}

CommodityImportRecordsQuery::CommodityImportRecordsQuery()
{
    qRegisterMetaType<QVector<transResultUploadFile>>("QVector<transResultUploadFile>");
    basePath = CommonData::getInstance()->getBasepath(true);
    dataMatch = new DataMatch(this);
    connect(dataMatch, &DataMatch::dataBlock, this, &CommodityImportRecordsQuery::dataBlock);
    connect(
        dataMatch, &DataMatch::netErrWithUrl, this, &CommodityImportRecordsQuery::netErrWithUrl);
}

void CommodityImportRecordsQuery::importRecordsQuery()
{
    const QString root = CommonData::getInstance()->getBasepath(true);
    const QString url = (root.isEmpty() ? basePath : root)
        + QStringLiteral("zorpweb/contract/pcupload/resultUploadExcel");
    qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery ") + url;
    const QString key = CommonMethod::getInstance()->sendReq(url);
    DataDistribute::getInstance()->addNewMatch(key, dataMatch);
    m_statusKeys.insert(key);
}

namespace {
void showOutcome(const QString &text, QCusToolTip::TipType_e type)
{
    QCusToolTip::getInstance()->setShowText(QPoint(766, 17), text, 2000, type);
}
} // namespace

bool CommodityImportRecordsQuery::downloadFile(const QString &path, const QString &url)
{
    if (path.isEmpty())
        return false;
    if (!CommonMethod::isPlatformUrl(QUrl(url))) {
        qDebug() << "CommodityImportRecordsQuery: a result file outside the platform refused";
        showOutcome(QStringLiteral("结果文件地址无效，无法下载"), QCusToolTip::ERROR_TYPE);
        return false;
    }
    const QString key = CommonMethod::getInstance()->sendReq(url);
    DataDistribute::getInstance()->addNewMatch(key, dataMatch);
    qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery: ") + QUrl(url).path();
    downloadPaths.insert(key, path);
    return true;
}

void CommodityImportRecordsQuery::dataBlock(QUrl cur_url,
                                            QByteArray data,
                                            QString file_name,
                                            QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    // Routed by the reply's key alone: what the address says does not choose the handler.
    if (m_statusKeys.remove(key)) {
        importRecordsQueryResult(data);
        return;
    }
    if (downloadPaths.contains(key))
        downloadFileFinished(downloadPaths.take(key), data);
}

void CommodityImportRecordsQuery::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    Q_UNUSED(cur_url)
    const bool ours = m_statusKeys.remove(key) || downloadPaths.remove(key) > 0;
    if (!ours)
        return;
    qDebug().noquote() << QStringLiteral("netErrWithUrl ") + err_hint;
    QCusToolTip::getInstance()->setShowText(
        QPoint(766, 17), QStringLiteral("网络异常，导入查询失败"), 2000, QCusToolTip::ERROR_TYPE);
}

void CommodityImportRecordsQuery::importRecordsQueryResult(QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QStringLiteral("returnFlag")).toString() != QLatin1String("Y"))
        return;
    uploadFileList.clear();
    for (const QJsonValue &value : reply.value(QStringLiteral("fileList")).toArray())
        uploadFileList.append(transResultUploadFile::fromJson(value.toObject()));
    emit getRecordsQueryResult(uploadFileList);
}

void CommodityImportRecordsQuery::downloadFileFinished(const QString &path, const QByteArray &data)
{
    if (data.size() > MaxResultBytes) {
        qDebug() << "CommodityImportRecordsQuery: a result file over the size cap refused";
        showOutcome(QStringLiteral("下载失败，请重试"), QCusToolTip::ERROR_TYPE);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery: ") + file.errorString();
        showOutcome(QStringLiteral("文件保存失败，请检查保存位置后重试"), QCusToolTip::ERROR_TYPE);
        return;
    }
    showOutcome(QStringLiteral("下载成功"), QCusToolTip::VALID_TYPE);
}
