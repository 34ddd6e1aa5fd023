/*
 * Turns the server's import records into table rows. A refresh only sends a request; the answer
 * comes back as a signal from the shared query object and is converted in receiveImportQueryData,
 * which resets the view. A push message of type 1 starts the same round again. Downloads go the
 * other way: the row gives the address, the user picks a path, and the query object fetches the
 * file.
 */
#include "ComnodityManagerImportTableModel.h"

#include "CommodityExport.h"
#include "CommodityImportRecordsQuery.h"
#include "widgets/dialogs/FileDialogs.h"

namespace {
// Hands out a reference to one static chooser, so that setFileChooser can assign through it and
// every model sees the change.
ComnodityManagerImportTableModel::FileChooser &fileChooser()
{
    static ComnodityManagerImportTableModel::FileChooser chooser;
    return chooser;
}
} // namespace

// Setting an empty function brings the real save dialog back.
void ComnodityManagerImportTableModel::setFileChooser(FileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

ComnodityManagerImportTableModel::ComnodityManagerImportTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The query object is shared, so each living model takes every answer, whichever of them
    // asked.
    connect(CommodityImportRecordsQuery::getInstance(),
            &CommodityImportRecordsQuery::getRecordsQueryResult,
            this,
            &ComnodityManagerImportTableModel::receiveImportQueryData);
    connect(CommodityExport::getInstance(),
            &CommodityExport::pushMsg,
            this,
            &ComnodityManagerImportTableModel::freshByPushMsg);
}

int ComnodityManagerImportTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : showData.size();
}

int ComnodityManagerImportTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant ComnodityManagerImportTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= showData.size())
        return QVariant();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    const commodityImportStr &row = showData.at(index.row());
    // True here means there is no file, the reverse of the export model, where this role says that
    // a row can be opened.
    if (role == Qt::UserRole && index.column() == 5)
        return row.fileUrlEmpty;
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case 0:
        return index.row() + 1;
    case 1:
        return row.fileName;
    case 2:
        return row.createtime;
    case 3:
        return row.statusText;
    case 4:
        return row.resultText;
    case 5:
        return QString();
    default:
        return QVariant();
    }
}

// Refuses every edit, so cells change only through the model's own methods.
bool ComnodityManagerImportTableModel::setData(const QModelIndex &index,
                                               const QVariant &value,
                                               int role)
{
    Q_UNUSED(index)
    Q_UNUSED(value)
    Q_UNUSED(role)
    return false;
}

QVariant ComnodityManagerImportTableModel::headerData(int section,
                                                      Qt::Orientation orientation,
                                                      int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const headers[]
        = {"序号", "文件名称", "导入时间", "状态", "处理结果", "操作"};
    if (role == Qt::DisplayRole && section >= 0 && section < 6)
        return QString::fromUtf8(headers[section]);
    return QVariant();
}

void ComnodityManagerImportTableModel::receiveImportQueryData(
    QVector<transResultUploadFile> tranlist)
{
    // The whole list is replaced, so a reset is used; the view loses its selection, and a search
    // result on screen gives way to the new rows.
    beginResetModel();
    showData.clear();
    QVector<commodityImportStr> rows;
    for (const transResultUploadFile &record : qAsConst(tranlist)) {
        commodityImportStr row;
        row.fileName = record.fileName;
        row.createtime = record.createtime;
        // A status outside the four codes leaves both the status and the result text empty, and
        // the row is still listed.
        if (record.dealStatus == QLatin1String("10")) {
            row.statusText = QStringLiteral("等待中");
        } else if (record.dealStatus == QLatin1String("20")) {
            row.statusText = QStringLiteral("正在处理");
        } else if (record.dealStatus == QLatin1String("30")) {
            row.statusText = QStringLiteral("完成");
            // A message from the server wins over the counts. Without one, 8 successes and 2
            // failures read "成功:8 失败:2".
            row.resultText = !record.failMsg.isEmpty()
                ? record.failMsg
                : QStringLiteral("成功:%1 失败:%2").arg(record.successCount).arg(record.failCount);
        } else if (record.dealStatus == QLatin1String("40")) {
            row.statusText = QStringLiteral("导入失败");
            row.resultText = QStringLiteral("处理异常，导入失败，请重新导入");
        }
        row.operateText = QStringLiteral("点击下载");
        row.fileUrl = record.fileUrl;
        row.fileUrlEmpty = record.fileUrl.isEmpty();
        rows << row;
    }
    if (!rows.isEmpty()) {
        showData = rows;
        allData = rows;
    }
    endResetModel();
}

// allData stays untouched, so the next search again starts from the full list.
void ComnodityManagerImportTableModel::refreashData(const QVector<commodityImportStr> &rows)
{
    beginResetModel();
    showData = rows;
    endResetModel();
}

void ComnodityManagerImportTableModel::clearData()
{
    beginResetModel();
    showData.clear();
    endResetModel();
}

void ComnodityManagerImportTableModel::downloadFile(int num)
{
    // The number is a position in showData, so it is only meaningful for the rows on screen now.
    if (num < 0 || num >= showData.size())
        return;
    // Copied before the dialog opens: events can be handled while it is up, and an answer arriving
    // then would replace showData and make num point at another row.
    const QString url = showData.at(num).fileUrl;
    const QString path = fileChooser() ? fileChooser()()
                                       : FileDialogs::saveFile(nullptr,
                                                               QStringLiteral("文件另存为"),
                                                               QStringLiteral("xls文件 (*.xls)"));
    // An empty path means the user cancelled, and nothing is fetched.
    if (path.isEmpty())
        return;
    CommodityImportRecordsQuery::getInstance()->downloadFile(path, url);
}

void ComnodityManagerImportTableModel::freshData()
{
    CommodityImportRecordsQuery::getInstance()->importRecordsQuery();
}

void ComnodityManagerImportTableModel::freshQueryData()
{
    freshData();
}

// The id and state are not applied to a single row; the whole list is asked for again. Other
// message types, such as 2 for exports, are ignored.
void ComnodityManagerImportTableModel::freshByPushMsg(int msgType, QString fileId, int state)
{
    Q_UNUSED(fileId)
    Q_UNUSED(state)
    if (msgType == 1)
        freshData();
}
