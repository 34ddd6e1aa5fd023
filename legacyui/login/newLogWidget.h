/*
 * Declares the login window's pages, its remembered-account state, two timers and the hooks
 * through which other code talks to it. Requests leave through uiRequest, and outcomes come back
 * through public slots such as msgHint, so the window takes no direct return value from the work
 * it asks for. The form's widgets are plain pointers that start null, as do the settings page,
 * tray icon and timers, so code that uses them depends on their having been created first.
 * Counters, account records and the password table belong to one window object and end with it.
 */
#ifndef NEWLOGWIDGET_H
#define NEWLOGWIDGET_H

#include <QByteArray>
#include <QEventLoop>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QVector>
#include <QWidget>

// The class holds these types by pointer only, so forward declarations are enough here; a source
// file that calls into them must include their own headers.
class CopyLinkLabel;
class CustomLogWidget;
class DropDownBox;
class LogDataProc;
class LogonAgentSettins;
class PlayBgWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class SystermTrayMenu;
class UpdateVersion;

// The legacy login window: password login with remembered accounts, picture and SMS codes,
// QR-code login, the proxy page and the waiting page. It drives LogDataProc by signals only.
class newLogWidget : public QWidget
{
    Q_OBJECT
public:
    // Unscoped on purpose of use: the values convert to int without a cast, which is the type that
    // showPage, placeFor and on_stackedWidget_currentChanged take.
    enum Page { PasswordPage = 0, QrPage = 1, WaitPage = 2, SettingsPage = 3 };
    static constexpr int QrBlockFailures = 5;
    // In milliseconds, the unit QTimer takes: 60000 / 1000 = 60 seconds.
    static constexpr int QrBlockMs = 60000;

    newLogWidget(QWidget *shadow, QWidget *parent = nullptr);
    ~newLogWidget() override;

    int mExec();
    void settings();
    void CreatTrayMenu();
    void creatTrayIcon();
    void showNormal();
    void showMinimized();
    void closeDlg();
    void logSucessProc();
    void AdjustShadow();
    void updatePos(QPoint p);

    void InitUserListL();
    void adjustPwLog(bool show);
    void setVerificationImg(const QByteArray &data);
    void getVerification(int type);
    void setToraviUrl();

    int failureCount() const { return m_failures; }
    bool qrBlocked() const;
    // The timer getters hand out the window's own objects: the result is null until the timer
    // exists, and callers must not delete it.
    QTimer *countdownTimer() const { return m_countdown; }
    QTimer *qrBlockTimer() const { return m_qrBlock; }
    LogDataProc *logProc() const { return m_proc; }
    DropDownBox *dropDownBox() const { return m_drop; }
    LogonAgentSettins *settingsPage() const { return m_settings; }
    // Returns a copy, so a caller can change the list without touching m_records. QVector shares
    // its data until one side is written, which keeps the copy cheap.
    QVector<QStringList> records() const { return m_records; }
    // Tests for the key only, so an account stored with an empty value still counts as having a
    // password.
    bool hasStoredPassword(const QString &account) const { return m_pwTable.contains(account); }
    // Static, so it runs without a window and can't reach the members of one.
    static void resetDropToggle();

signals:
    void uiRequest(int req_type, QStringList req_data);

public slots:
    // Everything after err_type has a default, so a connection that passes only the type, or the
    // type and a text, also fits this slot.
    void msgHint(int err_type,
                 QString hint_text = QString(),
                 QByteArray data = QByteArray(),
                 QImage img = QImage());
    void clickItemL(QString name);
    void setBottomShow(bool bShow, QString info = QString());
    void showHint(bool show, QString text);
    void backLog();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);

    // Names of the form on_object_signal are what QMetaObject::connectSlotsByName matches against
    // object names, so a slot and its widget's object name have to change together.
    void on_log_settings_clicked();
    void on_log_min_clicked();
    void on_log_close_clicked();
    void on_stackedWidget_currentChanged(int index);
    void on_enter_pb_clicked();
    void on_pw_ldt_returnPressed();
    void on_acc_ldt_returnPressed();
    void on_pw_log_pull_pb_clicked();
    void on_checkBox_rememberpassword_clicked(bool checked);
    void on_checkBox_autologin_clicked(bool checked);
    void on_checkBox_loginMirelo_clicked(bool checked);
    void on_label_register_linkActivated(const QString &link);
    void on_get_pw_lbl_linkActivated(const QString &link);
    void on_pushButton_clicked();
    void on_qr__log_pb_clicked();
    void on_refresh_qrcode_pb_clicked();
    void on_qr_back_pb_clicked();
    void refreshPhoneVeriHint();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void init();
    void placeFor(int index);
    void rememberPage();
    void showPage(int index);
    void countFailure();
    void onDeleteAcc(int op_code, int index);
    void onSelectedAcc(const QString &account);
    void onDropHidden();
    void showQrImage(const QImage &img);
    void maskQr(bool darken);

    // Held by value and therefore destroyed with the window, so the window must not be deleted
    // while this loop is still running.
    QEventLoop m_loop;
    LogonAgentSettins *m_settings = nullptr;
    QWidget *m_rememberedPage = nullptr;
    LogDataProc *m_proc = nullptr;
    DropDownBox *m_drop = nullptr;
    QWidget *m_shadow = nullptr;
    QSystemTrayIcon *m_tray = nullptr;
    SystermTrayMenu *m_trayMenu = nullptr;
    QTimer *m_countdown = nullptr;
    QTimer *m_qrBlock = nullptr;
    int m_countdownValue = 61;
    int m_failures = 0;
    QVector<QStringList> m_records;
    // Keyed by account name, as hasStoredPassword looks it up; QMap keeps one value for each key,
    // so storing an account again replaces its entry.
    QMap<QString, QString> m_pwTable;
    QPoint m_winPos;
    QPoint m_pressPos;
    bool m_moved = false;
    UpdateVersion *m_update = nullptr;

    QStackedWidget *stackedWidget = nullptr;
    CustomLogWidget *pw_logon_page = nullptr;
    QLineEdit *acc_ldt = nullptr;
    QPushButton *pw_log_pull_pb = nullptr;
    QLineEdit *pw_ldt = nullptr;
    QLabel *get_pw_lbl = nullptr;
    QLineEdit *verification_ldt = nullptr;
    QLabel *verification_lbl = nullptr;
    QWidget *move_widget = nullptr;
    QCheckBox *checkBox_rememberpassword = nullptr;
    QCheckBox *checkBox_autologin = nullptr;
    QCheckBox *checkBox_loginMirelo = nullptr;
    QLabel *label_register = nullptr;
    QPushButton *qr__log_pb = nullptr;
    QPushButton *enter_pb = nullptr;
    QWidget *qr_logon_page = nullptr;
    QLabel *qr_paint_lbl = nullptr;
    QWidget *mask_widget = nullptr;
    QPushButton *refresh_qrcode_pb = nullptr;
    CopyLinkLabel *qx_lbl = nullptr;
    QPushButton *qr_back_pb = nullptr;
    QWidget *wait_page = nullptr;
    PlayBgWidget *play_widget = nullptr;
    QPushButton *cancel_pb = nullptr;
    QWidget *log_title = nullptr;
    QPushButton *log_settings = nullptr;
    QPushButton *log_min = nullptr;
    QPushButton *log_close = nullptr;
    QWidget *head_widget = nullptr;
    QWidget *bottom_widget = nullptr;
    QLabel *label_login_error = nullptr;
};

#endif // NEWLOGWIDGET_H
