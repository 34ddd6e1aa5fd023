#ifndef LOGONWIDGET_H
#define LOGONWIDGET_H

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVector>
#include <QWidget>

class LogDataProc;
class QTimer;
class SystermTrayMenu;
class UpdateVersion;
class mac_LogInTipsWidget;

namespace Ui {
class LogonWidget;
}

// The login window: password, saved-account and QR-code login. It asks its login processor for
// every action through uiRequest and shows what the processor reports through msgHint; it never
// talks to a server or a database itself. It answers once through finished: 1 after a login, 0
// when the window is closed.
class LogonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LogonWidget(QWidget *parent = nullptr);
    ~LogonWidget() override;

    // Shows the window centred; the start-up goes on from finished.
    void start();
    // Deletes the window once no wait of its own runs (begin() may wait on the keyring).
    void release();
    // The remembered accounts were read (after the first paint).
    bool accountsRead() const { return m_accountsRead; }

    LogDataProc *processor() const { return m_proc; }
    mac_LogInTipsWidget *verificationDialog();
    // The tray's icon and menu come with the accounts, once the window stands.
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    SystermTrayMenu *trayMenu() const { return m_trayMenu; }
    // Ticks every 500 ms while the logging page is shown.
    QTimer *loggingTimer() const { return m_loggingTimer; }
    int errorCount() const { return m_errorCount; }
    // Runs for the minute the QR login stays refused after five errors.
    QTimer *qrBlockTimer() const { return m_qrBlockTimer; }
    static constexpr int qrBlockMs = 60000;

signals:
    void uiRequest(int req_type, QStringList req_data);
    // Once per window: 1 after a login, 0 when it was closed.
    void finished(int result);
    // Once, after the window's first paint: what the start-up put off until the window stood.
    void firstPainted();

public slots:
    void
    msgHint(int err_type, QString hint_text, QByteArray data = QByteArray(), QImage img = QImage());
    void setCurrentAccount(QString name);
    void getVerification(int veri_type = 2);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_enter_btn_clicked();
    void on_qr_log_btn_clicked();
    void on_pw_log_btn_clicked();
    void on_download_btn_clicked();
    void on_qx_assistant_lbl_linkActivated(const QString &link);
    void on_pull_pb_clicked();
    void on_label_register_linkActivated(const QString &link);
    void on_cancel_log_btn_clicked();
    void on_refresh_qr_btn_clicked();
    void on_refresh_qrcode_btn_clicked();
    void on_get_pw_lbl_linkActivated(const QString &link);
    void on_log_stacked_widget_currentChanged(int index);
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void init();
    void initBasicAttr();
    void initUiSetting();
    void initLogicSetting();
    void InitUserListL();
    void initDownloadQx();
    void initSettingsButton();
    void initKeyringNotices();
    void creatTrayIcon();
    void CreatTrayMenu();
    void initLoggingHintTimer();

    void showHint(int type, const QString &text, const QByteArray &data = QByteArray());
    void showErrorNotice(const QString &text);
    // A word about the keyring: a notice under a neutral heading, not a failed login.
    void showKeyringNotice(const QString &text);
    void logSucessProc();
    void setQrImg(const QImage &img);
    QString getDownloadPhoneUrl();
    void refreshQrCode();
    bool qrLoginBlocked() const;
    void countError();
    void loggingHintStep();
    void showPage(QWidget *page);
    // Answers once; a later close cannot turn a finished login into 0.
    void finish(int code);
    // The work the first paint does not need: the tray, the verification dialog, the
    // processor's start, the remembered accounts.
    void begin();

    Ui::LogonWidget *ui;
    QWidget *m_returnPage = nullptr;
    LogDataProc *m_proc = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    SystermTrayMenu *m_trayMenu = nullptr;
    int m_errorCount = 0;
    QVector<QStringList> m_savedRows;
    // Read with value(): a lookup must never add an account (operator[] would).
    QMap<QString, QString> m_savedPasswords;
    // Per window: the logging text's step and whether the options are folded away.
    int m_loggingStep = 0;
    bool m_optionsClosed = true;
    bool m_pressed = false;
    QPoint m_windowPos;
    QPoint m_lastGlobalPos;
    UpdateVersion *m_versionChecker = nullptr;
    mac_LogInTipsWidget *m_tipsDialog = nullptr;
    QTimer *m_loggingTimer = nullptr;
    QTimer *m_qrBlockTimer = nullptr;
    QString m_imageCode;
    QString m_smsCode;
    // Set by the cancel button: the outcome of that login must not end the window any more.
    bool m_loginCancelled = false;
    bool m_finished = false;
    bool m_painted = false;
    bool m_beginning = false;
    bool m_accountsRead = false;
    bool m_releaseAsked = false;
    bool m_keyringLockSaid = false;
};

#endif // LOGONWIDGET_H
