#ifndef CMBATCHSAVETIPSWINDOW_H
#define CMBATCHSAVETIPSWINDOW_H

#include "commodity/data/mainCommidityStr.h"
#include "commodity/kit/CMTipsBasicWindow.h"

#include <QList>
#include <QMetaObject>
#include <QStringList>

// The save road of the price, inventory, category, sale-status and freight dialogs: the
// products go to the batch saver, its progress is followed for this dialog's own save only, and
// the products saved so far are reported once, at the end or on cancel.
class CMBatchSaveTipsWindow : public CMTipsBasicWindow
{
    Q_OBJECT
public:
    explicit CMBatchSaveTipsWindow(const QString &name, QWidget *parent = nullptr);

signals:
    void sendUpdateDate(QList<mainCommidityStr> products);

protected:
    // Called before the saver starts; progress then reaches onSaverProgress.
    void connectSaver();
    void disconnectSaver();
    virtual void onSaverProgress(int num) = 0;
    // The first saved products, marked modified, go out once.
    void updateMainProductListData();
    // Stops the saver after its running chunk, reports and closes.
    void cancelSave();
    // All saved: optional pause, report, close, then the refresh keys.
    void completeSave(const QStringList &refreshKeys, int pauseMs);

    QList<mainCommidityStr> m_products;
    int m_savedCount = 0;
    bool m_saving = false;

private:
    QMetaObject::Connection m_savedConnection;
    QMetaObject::Connection m_failedConnection;
    bool m_reported = false;
};

#endif // CMBATCHSAVETIPSWINDOW_H
