#ifndef PROXYSETWIDGET_H
#define PROXYSETWIDGET_H

#include <QDialog>
#include <QPointer>

class NetworkCookie;
class QComboBox;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;

// "代理设置": whether the program's HTTP traffic goes through a proxy, its test and its saving.
class ProxySetWidget : public QDialog
{
    Q_OBJECT
public:
    explicit ProxySetWidget(QWidget *parent = nullptr);
    ~ProxySetWidget() override;

    // The last failure 确认 told (a settings file not written, a password the keyring did not
    // take); empty while none was.
    QString failure() const { return m_failure; }

signals:
    void signalokBtnClicked();
    void signalCancelBtnClicked();
    // The outcome of a connection test, as the toast shows it, once its request ended.
    void testFinished(bool connected);

private slots:
    void onTestBtnClicked();
    void onCancelBtnClicked();
    void onOkBtnClicked();
    void onProxyBoxIndexChanged(int index);
    void onTestConnectFinished(QNetworkReply *reply);
    void onLineEdittextChanged(QString text);

private:
    // failure: the words of a failed test in place of "连接失败".
    void showToast(bool connected, const QString &failure = QString());
    void showFailure(const QString &text);

    QComboBox *m_type = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_test = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    QPointer<QNetworkReply> m_pending;
    // The latest press of 测试: an earlier one still waiting for the proxy sends nothing.
    int m_testRound = 0;
    QNetworkAccessManager *m_manager = nullptr;
    NetworkCookie *m_jar = nullptr;
    QString m_failure;
};

#endif // PROXYSETWIDGET_H
