#ifndef CMSPECINDOWIDGET_H
#define CMSPECINDOWIDGET_H

#include "CMBasicWidget.h"

#include <QList>
#include <QMap>
#include <QString>

class QCustomTableWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class CMSpecIndoWidget;
}

// The sales information page: channel, price type and phased payment, and the editable code,
// stock, alert quantity and price of the product or of each of its child SKUs.
class CMSpecIndoWidget : public CMBasicWidget
{
    Q_OBJECT
public:
    explicit CMSpecIndoWidget(QWidget *parent = nullptr);
    ~CMSpecIndoWidget() override;

    void setupUI(const QJsonObject &detail) override;
    int getSaveDataJsonOnject(QJsonObject &out, bool checkOnly) override;
    void updateData(const QString &key) override;

    QCustomTableWidget *productTable() const { return m_productTable; }
    QCustomTableWidget *childTable() const { return m_childTable; }

private:
    void initControl(const QJsonObject &detail);
    QCustomTableWidget *getProductTable(const QJsonObject &detail, bool o2o);
    void flagNoresultItem(QTableWidgetItem *cell);

    QCustomTableWidget *getTableInfoWidget(int rows, const QJsonObject &detail, bool o2o);
    void switchTableItemStatus(const QString &status, QTableWidgetItem *cell);
    int getTableSpanIndex(QTableWidget *table,
                          int row,
                          int column,
                          const QString &value,
                          const QString &parentValue,
                          bool compareParent);
    void toggleRowStatus(QPushButton *button, const QList<QTableWidgetItem *> &cells);
    void updateChildData(const QString &key);
    int saveChildRows(QJsonObject &out, bool checkOnly);

    Ui::CMSpecIndoWidget *ui;
    QMap<QString, QTableWidgetItem *> productCellMap;
    QMap<QString, QList<QTableWidgetItem *>> childCellMap;
    QCustomTableWidget *m_productTable = nullptr;
    QCustomTableWidget *m_childTable = nullptr;
};

#endif // CMSPECINDOWIDGET_H
