#ifndef SERVICEAUTHORITYACCOUNTDLG_H
#define SERVICEAUTHORITYACCOUNTDLG_H

#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollBar;
class ServiceAuthorityAccountView;

// "服务授权": which sub-accounts of the shop may use one ordered app. Asks the server for the
// sub-accounts when built; grants and withdraws one at a time in the table, or for the checked
// ones with the two batch buttons, which close the dialog once the server agreed (a refusal or
// a failure is shown and the dialog stays). A change waits for its own answer, or the request
// layer's time limit, and sends nothing new meanwhile; one that got no answer is of unknown
// result and the sub-accounts are read again. Deletes itself when closed.
class ServiceAuthorityAccountDlg : public QWidget
{
    Q_OBJECT
public:
    // orderId: the order's id as decimal text.
    explicit ServiceAuthorityAccountDlg(const QString &orderId, QWidget *parent = nullptr);

    void getChildAccountList(const QString &orderId);
    ServiceAuthorityAccountView *accountView() const { return m_view; }
    // What the list area says while the sub-accounts load or after they could not be read.
    QLabel *listStatus() const { return m_listStatus; }
    QPushButton *reloadButton() const { return m_reload; }

public slots:
    void onUpaDateButton(bool update);
    void on_close_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void onListAnswer(const QByteArray &data);
    void showListFailure(const QString &text);
    bool hasRows() const;
    void followTableBar();
    void waitForBatch(int request, QPushButton *pressed);
    void onBatchAnswered(int request, bool ok, const QString &message);
    void endBatch(const QString &failure);
    void showFailure(const QString &text);
    void setButtonsEnabled(bool enabled);

    Rt9GridImage m_shadow;
    QWidget *m_titleBar = nullptr;
    QPushButton *m_grant = nullptr;
    QPushButton *m_cancel = nullptr;
    QScrollBar *m_outerBar = nullptr;
    ServiceAuthorityAccountView *m_view = nullptr;
    QLabel *m_listStatus = nullptr;
    QPushButton *m_reload = nullptr;
    QString m_orderId;
    // Only the newest list request fills the table.
    int m_listGeneration = 0;
    int m_pendingBatch = 0;
    bool m_anyChecked = false;
};

#endif // SERVICEAUTHORITYACCOUNTDLG_H
