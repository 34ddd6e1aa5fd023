#ifndef LOGONAGENTSETTINS_H
#define LOGONAGENTSETTINS_H

#include "net/NetWorkProc.h"

#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QWidget>

class HintDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QNetworkReply;
class QPushButton;

// The proxy page of the legacy login window: kind, address and account of the proxy, a
// connection test through the entered proxy, and saving it for the HTTP client.
class LogonAgentSettins : public QWidget
{
    Q_OBJECT
public:
    explicit LogonAgentSettins(QWidget *parent = nullptr);
    ~LogonAgentSettins() override;

    void init();
    void getUIData();
    void initAgentType();
    void initLineedit(bool enable);
    void setLblStatus(bool enable);
    void setLdtStatus(bool enable);
    void clearAgentSettings();
    void setAgentSettings(int kind);
    void setAddrLimit() { }
    void readExploreSettings() { }
    // Ends a test under way without an outcome.
    void stopTestNet();
    void connectTestProc(QNetworkReply *reply);
    // The outcome of the test: the network error of its request (0 when none).
    void connecttestproc(int httpstatus);

    // The last failure 确认 told; empty while none was.
    QString failure() const { return m_failure; }
    // The kind last chosen in any proxy page of this process; -1 before the first choice.
    static int lastChosenKind();
    static void resetLastChosenKind();

    HintDlg *resultDialog() const { return m_hint; }
    proxypara_t savedSettings() const { return m_saved; }

public slots:
    void on_test_agent_pb_clicked();
    void on_enter_pb_clicked();
    void on_one_key_test_pb_clicked();
    void on_comboBox_currentIndexChanged(int index);

signals:
    void HttpGet(QNetworkRequest request);
    void clearAccessCache();
    void backLog();
    void windowCmd(int op_cmd);
    void minShow();
    void closeSettings();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    // Puts a proxy in force: none, an HTTP proxy, or the system's own configuration.
    static void applyProxy(const proxypara_t &para);
    void restoreProxyAfterTest();
    void showFailure(const QString &text);

    NetWorkProc *m_net = nullptr;
    proxypara_t m_saved;
    proxypara_t cur_proxypara;
    QString m_testUrl;
    QString m_browserProxy;
    HintDlg *m_hint = nullptr;
    QPointer<QNetworkReply> m_testReply;
    // The latest press of 测试: an earlier one still waiting for the proxy sends nothing.
    int m_testRound = 0;
    bool m_restorePending = false;
    QNetworkProxy m_proxyBeforeTest;
    bool m_systemProxyBeforeTest = false;
    QString m_failure;

    QLabel *agent_type_lbl = nullptr;
    QComboBox *comboBox = nullptr;
    QListWidget *m_kindList = nullptr;
    QLabel *addr_lbl = nullptr;
    QLineEdit *addr_ldt = nullptr;
    QLabel *name_lbl = nullptr;
    QLineEdit *name_ldt = nullptr;
    QLabel *pw_lbl = nullptr;
    QLineEdit *pw_ldt = nullptr;
    QLabel *port_lbl = nullptr;
    QLineEdit *port_ldt = nullptr;
    QLabel *domain_lbl = nullptr;
    QLineEdit *domain_ldt = nullptr;
    QPushButton *test_agent_pb = nullptr;
    QPushButton *enter_pb = nullptr;
    QPushButton *one_key_test_pb = nullptr;
    QLabel *one_key_test_lbl = nullptr;
};

#endif // LOGONAGENTSETTINS_H
