/*
 * Declares a read-only table model that keeps the rows on screen apart from the full set, so that
 * a search can be undone or repeated without asking the server. Callers read the full set, filter
 * it themselves and hand back what should be shown.
 */
#ifndef COMNODITYMANAGERIMPORTTABLEMODEL_H
#define COMNODITYMANAGERIMPORTTABLEMODEL_H

#include "commodityImportStr.h"
#include "transResultUploadFile.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <functional>

// The import history's rows, built from the server's list of imports.
class ComnodityManagerImportTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ComnodityManagerImportTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Returns before the rows have changed; they arrive through receiveImportQueryData.
    void freshData();
    QVector<commodityImportStr> getImportData() const { return allData; }
    void refreashData(const QVector<commodityImportStr> &rows);
    void clearData();
    void appendData() { }

    // The save dialog of a result file; tests put their own here (empty: cancelled).
    using FileChooser = std::function<QString()>;
    // Static, so one chooser serves all instances and stays until it is replaced.
    static void setFileChooser(FileChooser chooser);

public slots:
    void receiveImportQueryData(QVector<transResultUploadFile> tranlist);
    void downloadFile(int num);
    void freshQueryData();
    void freshByPushMsg(int msgType, QString fileId, int state);

private:
    // The view's row numbers and downloadFile's argument index this list, not allData.
    QVector<commodityImportStr> showData;
    QVector<commodityImportStr> allData;
};

#endif // COMNODITYMANAGERIMPORTTABLEMODEL_H
