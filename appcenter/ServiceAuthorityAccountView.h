#ifndef SERVICEAUTHORITYACCOUNTVIEW_H
#define SERVICEAUTHORITYACCOUNTVIEW_H

#include "ServiceAuthorityAccountTableModel.h"

#include <QModelIndex>
#include <QModelIndexList>
#include <QPoint>
#include <QTableView>
#include <QVector>

class ServiceAuthorityAccountDelegate;
class ServiceAuthorityAccountHeadView;

// The sub-accounts of one ordered app with their check boxes and the link that grants the app
// to one of them or withdraws it. Every change is one request; its answer changes the rows it
// was sent for.
class ServiceAuthorityAccountView : public QTableView
{
    Q_OBJECT
public:
    explicit ServiceAuthorityAccountView(QWidget *parent = nullptr);

    void setModelDataSource(const QVector<AccountStr> &accounts);
    void setCurOrderId(const QString &orderId);
    QString curOrderId() const { return m_curOrderId; }

    // Send one request for the checked rows that are not in the wanted state yet; they return
    // the request's number, answered by batchAnswered, or 0 when there was nothing to send.
    int BatchGrantAccount();
    int BatchCancelGrantAccount();
    // Sends one request that sets isAuthorize ("1" grant, "0" withdraw) for the rows.
    void childAccountGrant(const QModelIndexList &indexes, const QString &isAuthorize);

    ServiceAuthorityAccountTableModel *accountModel() const { return m_model; }
    ServiceAuthorityAccountHeadView *headView() const { return m_header; }

signals:
    void UpaDateButton(bool update);
    // The answer to a batch request; message: the server's refusal or the failure.
    void batchAnswered(int request, bool ok, const QString &message);
    // A change of one row that did not go through, and why.
    void grantFailed(const QString &message);
    // A change whose answer never came: the server may have applied it, its state is read again.
    void grantUnanswered();

public slots:
    void onTableViewClicked(const QModelIndex &index);
    void onHeaderCheck(bool toggled);
    void onAuthorityOperateClick(const QModelIndex &index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int batch(const QString &from, const QString &to);
    void failed(int batch, const QString &message);
    void onGrantAnswer(const QVector<int> &rows,
                       const QStringList &custCodes,
                       const QString &isAuthorize,
                       int batch,
                       const QByteArray &data);

    ServiceAuthorityAccountTableModel *m_model = nullptr;
    ServiceAuthorityAccountHeadView *m_header = nullptr;
    ServiceAuthorityAccountDelegate *m_delegate = nullptr;
    ServiceAuthorityAccountDelegate *m_operateDelegate = nullptr;
    QString m_curOrderId;
    QModelIndex m_curIndex;
    QModelIndexList m_selectedIndexes;
    bool m_bBatchGrantOperate = false;
    int m_batchCount = 0;
    QPoint m_pressPos; // viewport position of the last press, read by the click
};

#endif // SERVICEAUTHORITYACCOUNTVIEW_H
