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
// result as it arrives. Closing during an upload asks first.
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

signals:
    void sendUpdateDate(QList<mainCommidityStr> records);

protected slots:
    void onCancelApplyWindow() override;
    void onPreviewWindow() override;
    void onApplyWindow() override;

private:
    QString countText() const;

    CMTableView *m_table = nullptr;
    int m_successCount = 0;
    bool m_singleWarehouse = false;
    QCheckBox *m_force = nullptr;
    QTimer *m_timer = nullptr;
    QList<mainCommidityStr> m_products;
    QList<int> m_generalPositions;
    QMap<QString, QList<QMap<QString, QVariant>>> m_childChanges;
};

#endif // CMUPLOADTIPSWINDOW_H
