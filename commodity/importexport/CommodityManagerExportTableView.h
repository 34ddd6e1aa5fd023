#ifndef COMMODITYMANAGEREXPORTTABLEVIEW_H
#define COMMODITYMANAGEREXPORTTABLEVIEW_H

#include "commodityExportStr.h"

#include <QTableView>
#include <QVector>

class ComnodityManagerExportTableModel;

// The table of the export history.
class CommodityManagerExportTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CommodityManagerExportTableView(QWidget *parent = nullptr);

    void fresh();
    QVector<commodityExportStr> getTableData() const;
    void refreasTableData(const QVector<commodityExportStr> &rows);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    ComnodityManagerExportTableModel *exportModel() const { return m_model; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitLinks();

    ComnodityManagerExportTableModel *m_model = nullptr;
};

#endif // COMMODITYMANAGEREXPORTTABLEVIEW_H
