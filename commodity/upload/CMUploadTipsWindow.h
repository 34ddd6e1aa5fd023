#ifndef CMUPLOADTIPSWINDOW_H
#define CMUPLOADTIPSWINDOW_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/CMTipsBasicWindow.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class CMTableView;
class QCheckBox;
class QTimer;

// "上传商品": lists the ticked commodities, gathers the children whose price, stock or
// merchant code changed locally, and has the upload engine send everything, showing each row's
// result as it arrives. Closing during an upload asks first. Once a run is over, 上传 sends the
// ones that failed again (never those that went up or whose result is unknown).
class CMUploadTipsWindow : public CMTipsBasicWindow
{
    Q_OBJECT
public:
    explicit CMUploadTipsWindow(const QString &name, QWidget *parent = nullptr);

    void setTableWidgetText(const QList<mainCommidityStr> &products);
    void setupUi();

    CMTableView *table() const { return m_table; }
    QCheckBox *forceCheckBox() const { return m_force; }
    QTimer *childTimer() const { return m_timer; }
    int successCount() const { return m_successCount; }
    QMap<QString, QList<QMap<QString, QVariant>>> childChanges() const { return m_childChanges; }

public slots:
    void getChildProductList();
    void onUploadResult(const QMap<int, QString> &result);
    // The rows of the commodities under way read that they are being sent.
    void onSending(const QList<int> &indexes);

signals:
    void sendUpdateDate(QList<mainCommidityStr> records);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private:
    QString countText() const;
    // The children to send with the commodities at these places of the list.
    void gatherChildChanges(const QList<int> &positions);
    // The rows an upload is for: every row first, afterwards the failed ones.
    QList<int> rowsToUpload() const;
    void onRunEnded();

    CMTableView *m_table = nullptr;
    int m_successCount = 0;
    bool m_singleWarehouse = false;
    QCheckBox *m_force = nullptr;
    QTimer *m_timer = nullptr;
    QList<mainCommidityStr> m_products;
    QList<int> m_generalPositions;
    QMap<QString, QList<QMap<QString, QVariant>>> m_childChanges;
    // The last result of each row, and the row of each commodity of the run under way.
    QMap<int, QString> m_results;
    QList<int> m_runRows;
};

#endif // CMUPLOADTIPSWINDOW_H
