#ifndef COMNODITYMANAGEREXPORTTABLEMODEL_H
#define COMNODITYMANAGEREXPORTTABLEMODEL_H

#include "commodity/data/exportLogStr.h"
#include "commodityExportStr.h"
#include "widgets/tables/StateDot.h"

#include <QAbstractTableModel>
#include <QMap>
#include <QString>
#include <QVector>

// The export history's rows: the local export log, followed as pushes and record queries
// change the exports' states; opens finished files.
class ComnodityManagerExportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Column 4: whether the row offers 重新下载 (its archive could not be fetched).
    static constexpr int FetchAgainRole = Qt::UserRole + 1;

    explicit ComnodityManagerExportTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void freshData();
    // Asks the server, once for all calls of this turn, how the exports still in preparation
    // stand (the export service finishes them).
    void askPending();
    bool hasPending() const;
    QVector<commodityExportStr> getTableData() const { return allData; }
    void refreasTableData(const QVector<commodityExportStr> &rows);
    static QString statusText(const QString &state);
    // The kind of a row's state, which colours its dot (StateDot::KindRole of column 3).
    static StateDot::Kind statusKind(const QString &state);

public slots:
    void slotAddNewExportRecord(QMap<QString, QString> insert_data);
    void freshByPushMsg(int msgType, QString fileId, int state);
    void freshDeal(QString reqID, int state);
    // 重新下载 of a row whose archive could not be fetched.
    void fetchAgain(int row);
    // link 0 opens the file, 1 shows it in its folder; false when the file is not there.
    bool openFile(int row, int link);

private:
    QVector<commodityExportStr> showData;
    QVector<commodityExportStr> allData;
    QVector<exportLogStr> exportLog;
};

#endif // COMNODITYMANAGEREXPORTTABLEMODEL_H
