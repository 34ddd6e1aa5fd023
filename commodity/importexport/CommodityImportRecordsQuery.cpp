/*
 * Reads the list of spreadsheet imports and saves an import's result file to a chosen path. The
 * list can be had in two ways: importRecordsQuery emits it to every listener and tells a network
 * failure on screen, while readRecords answers one caller through its callback and shows nothing.
 * A download passes an address check before the request and a size check after it, and then goes
 * to SavedFile, whose failures become a tip.
 */
#include "CommodityImportRecordsQuery.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/SavedFile.h"
#include "net/KeyedAnswer.h"
#include "widgets/QCusToolTip.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>

CommodityImportRecordsQuery *CommodityImportRecordsQuery::getInstance()
{
    static CommodityImportRecordsQuery *instance = new CommodityImportRecordsQuery;
    return instance;
}

CommodityImportRecordsQuery::CommodityImportRecordsQuery()
{
    qRegisterMetaType<QVector<transResultUploadFile>>("QVector<transResultUploadFile>");
    basePath = CommonData::getInstance()->getBasepath(true);
}

void CommodityImportRecordsQuery::netFailed(const QString &err_hint)
{
    qDebug().noquote() << QStringLiteral("netErrWithUrl ") + err_hint;
    QCusToolTip::getInstance()->setShowText(
        QPoint(766, 17), QStringLiteral("网络异常，导入查询失败"), 2000, QCusToolTip::ERROR_TYPE);
}

void CommodityImportRecordsQuery::importRecordsQuery()
{
    // The address is read anew for each query; the one kept since construction serves when the
    // current one is empty.
    const QString root = CommonData::getInstance()->getBasepath(true);
    const QString url = (root.isEmpty() ? basePath : root)
        + QStringLiteral("zorpweb/contract/pcupload/resultUploadExcel");
    qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery ") + url;
    // The callback compares its own number with the newest. With queries 1 and 2 out, the answer
    // to 1 is dropped even if it comes last, and a failure of 1 shows no tip.
    const quint64 query = ++m_latestQuery;
    KeyedAnswer::get(url, this, [this, query](const KeyedAnswer::Reply &reply) {
        if (query != m_latestQuery)
            return;
        if (!reply.ok) {
            netFailed(reply.error);
            return;
        }
        QByteArray data = reply.data;
        importRecordsQueryResult(data);
    });
}

namespace {
QString recordsUrl()
{
    return CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/pcupload/resultUploadExcel");
}
} // namespace

void CommodityImportRecordsQuery::readRecords(QObject *context, RecordsRead onRead)
{
    const QString key
        = KeyedAnswer::get(recordsUrl(), context, [onRead](const KeyedAnswer::Reply &reply) {
              const QJsonObject object = QJsonDocument::fromJson(reply.data).object();
              const QJsonValue list = object.value(QStringLiteral("fileList"));
              // The shape is checked as well as the flag, because toArray() on a missing list
              // gives an empty array, which would pass for a shop without imports. A true list
              // with no entries does reach the caller as ok.
              if (!reply.ok || object.value(QStringLiteral("returnFlag")).toString() != "Y"
                  || !list.isArray()) {
                  qDebug() << "CommodityImportRecordsQuery: the import list could not be read";
                  onRead(false, {});
                  return;
              }
              QVector<transResultUploadFile> records;
              for (const QJsonValue &value : list.toArray())
                  records.append(transResultUploadFile::fromJson(value.toObject()));
              onRead(true, records);
          });
    // An empty key is taken as a request that never started. The refusal is queued, so the
    // caller's own code finishes before onRead runs, and it is dropped if context is destroyed
    // first.
    if (key.isEmpty())
        QMetaObject::invokeMethod(
            context, [onRead] { onRead(false, {}); }, Qt::QueuedConnection);
}

namespace {
void showOutcome(const QString &text, QCusToolTip::TipType_e type)
{
    QCusToolTip::getInstance()->setShowText(QPoint(766, 17), text, 2000, type);
}

} // namespace

// True means that the request was handed over, not that the file was saved; what goes wrong later
// is told by a tip. An empty path returns false without a message.
bool CommodityImportRecordsQuery::downloadFile(const QString &path, const QString &url)
{
    if (path.isEmpty())
        return false;
    if (!CommonMethod::isPlatformUrl(QUrl(url))) {
        qDebug() << "CommodityImportRecordsQuery: a result file outside the platform refused";
        showOutcome(QStringLiteral("结果文件地址无效，无法下载"), QCusToolTip::ERROR_TYPE);
        return false;
    }
    KeyedAnswer::get(url, this, [this, path](const KeyedAnswer::Reply &reply) {
        if (reply.ok)
            downloadFileFinished(path, reply.data);
        else
            netFailed(reply.error);
    });
    // Logs the path of the address without its query.
    qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery: ") + QUrl(url).path();
    return true;
}

void CommodityImportRecordsQuery::importRecordsQueryResult(QByteArray &data)
{
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    // On another flag the earlier list stays and no signal goes out, so listeners keep what they
    // have.
    if (reply.value(QStringLiteral("returnFlag")).toString() != QLatin1String("Y"))
        return;
    uploadFileList.clear();
    for (const QJsonValue &value : reply.value(QStringLiteral("fileList")).toArray())
        uploadFileList.append(transResultUploadFile::fromJson(value.toObject()));
    emit getRecordsQueryResult(uploadFileList);
}

void CommodityImportRecordsQuery::downloadFileFinished(const QString &path, const QByteArray &data)
{
    // Exactly 32 MiB still passes. The data is in memory by now, so the cap limits what is
    // written, not what is fetched.
    if (data.size() > MaxResultBytes) {
        qDebug() << "CommodityImportRecordsQuery: a result file over the size cap refused";
        showOutcome(QStringLiteral("下载失败，请重试"), QCusToolTip::ERROR_TYPE);
        return;
    }
    QString error;
    const SavedFile::Outcome saved
        = SavedFile::save(path, data, SavedFile::Place::MerchantChoice, &error);
    if (saved != SavedFile::Outcome::Saved) {
        qDebug().noquote() << QStringLiteral("CommodityImportRecordsQuery: ") + error;
        showOutcome(SavedFile::failureText(saved), QCusToolTip::ERROR_TYPE);
        return;
    }
    FileDialogs::tellSaved(path);
}
