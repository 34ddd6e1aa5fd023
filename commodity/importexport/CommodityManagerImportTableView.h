#ifndef COMMODITYMANAGERIMPORTTABLEVIEW_H
#define COMMODITYMANAGERIMPORTTABLEVIEW_H

#include "commodityImportStr.h"

#include <QTableView>
#include <QVector>

class ComnodityManagerImportTableModel;

// The table of the import history.
class CommodityManagerImportTableView : public QTableView
{
    Q_OBJECT
public:
    explicit CommodityManagerImportTableView(QWidget *parent = nullptr);

    void fresh();
    QVector<commodityImportStr> getImportData() const;
    void refreashData(const QVector<commodityImportStr> &rows);
    ComnodityManagerImportTableModel *importModel() const { return m_model; }

public slots:
    // The page refreshes itself on a finished upload.
    void fresh(QString filename, QString fileId);

private:
    ComnodityManagerImportTableModel *m_model = nullptr;
};

#endif // COMMODITYMANAGERIMPORTTABLEVIEW_H
