#ifndef AGENCYSETDLG_H
#define AGENCYSETDLG_H

#include "net/NetWorkProc.h"
#include "widgets/controls/BgSetting.h"

#include <QDialog>
#include <QEvent>
#include <QNetworkProxy>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QComboBox;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// "代理设置": tries a proxy against the platform ("测试", the outcome in ConnectResultDlg) and
// opens the network diagnosis ("一键检测"). It stores nothing; its owner acts on windowCmd.
class AgencySetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AgencySetDlg(QWidget *parent = nullptr);
    ~AgencySetDlg() override;

    // The address the test asks for: the platform's site root.
    static QString testUrl();

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // 0 minimise, 1 close, 2 cancel.
    void windowCmd(int op_cmd);
    void clearAccessCache();

public slots:
    // 200 when the test's request was carried there and back, anything else its failure.
    void connecttestproc(int httpstatus);
    void on_pushButton_min_clicked();
    void on_pushButton_close_clicked();
    void on_pushButton_agencyok_clicked();
    void on_pushButton_agencycancel_clicked();
    void on_comboBox_agencytype_currentIndexChanged(int index);
    void on_pushButton_agencytest_clicked();
    void on_pushButton_test_ips_clicked();

private:
    void InitStyle();
    void initOk();
    void initCancel();
    void initLineedit(bool enabled);
    void initStyle(QWidget *widget, const QVector<QEvent::Type> &types, const QStringList &styles);
    void getUIData();
    void onTestReply(QNetworkReply *reply);
    // The program goes back to the proxy it had before the test.
    void restoreProxyAfterTest();

    // The type chosen last in this run, by any of these dialogs; -1 before the first choice.
    static int s_lastType;

    proxypara_t proxypara;
    QString m_browserProxy;
    bool m_success = false;
    BgSetting m_looks;
    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_pending;
    // The latest press of 测试: an earlier one still waiting for the proxy sends nothing.
    int m_testRound = 0;
    QNetworkProxy m_proxyBeforeTest;
    bool m_systemProxyBeforeTest = false;
    bool m_restorePending = false;

    QComboBox *m_type = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_addr = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_domain = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_min = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_testIps = nullptr;
};

#endif // AGENCYSETDLG_H
