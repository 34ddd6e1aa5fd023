#ifndef CMCHILDSKULOADER_H
#define CMCHILDSKULOADER_H

#include "commodity/data/childCommidityListStr.h"
#include "commodity/data/mainCommidityStr.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

class CMTableView;

// The SKUs of the general-code products of a batch edit: read from the local store, and where
// none is stored asked of the server one product after the other. Fetched rows go into the
// preview right under their product.
class CMChildSkuLoader : public QObject
{
    Q_OBJECT
public:
    // Which SKU value the preview shows in its current-value column.
    enum ValueColumn { SupplierCode, Price, Stock };

    CMChildSkuLoader(ValueColumn column, QObject *parent);

    // Appends the product's SKU group and its check rows; the group comes from the local store.
    void addProduct(const mainCommidityStr &product,
                    QList<QStringList> &titles,
                    QList<QStringList> &values);
    bool hasPending() const { return !m_pending.isEmpty(); }
    int pendingCount() const { return m_pending.size(); }
    int answered() const { return m_cursor; }
    // Starts asking the server for the pending groups; rows are inserted into the table.
    void start(CMTableView *table);
    // A failed query ends the loading instead of moving on.
    void setStopOnFailure(bool stop) { m_stopOnFailure = stop; }

    const QList<childCommidityListStr> &groups() const { return m_groups; }
    // The group of the product, or nullptr.
    const childCommidityListStr *group(const QString &productCode) const;

    static QString valueOf(const childCommidityListStr::childItemStr &sku, ValueColumn column);

signals:
    void progress(int answered, int total);
    void finished();
    void failed();

private:
    void requestNext();
    void onAnswer(int err_code, const QJsonObject &obj);

    ValueColumn m_column;
    bool m_stopOnFailure = false;
    CMTableView *m_table = nullptr;
    QList<childCommidityListStr> m_groups;
    // Group indexes without local SKUs, and the preview row right under each product.
    QList<int> m_pending;
    QList<int> m_insertRows;
    int m_cursor = 0;
    int m_inserted = 0;
    bool m_waiting = false;
};

#endif // CMCHILDSKULOADER_H
