#ifndef TRAYMANAGEMENT_H
#define TRAYMANAGEMENT_H

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QTimer;
class SystermTrayMenu;

// The tray icon of the logged-in program: its tool tip names the shop and the account and tells
// whether the program is online, it turns grey while the server cannot be reached, and it
// relays the tray menu's choices.
class TrayManagement : public QObject
{
    Q_OBJECT
public:
    explicit TrayManagement(QObject *parent = nullptr);
    ~TrayManagement() override;

    void setExitHint(const QString &title, const QString &text);

    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }
    SystermTrayMenu *trayMenu() const { return m_trayMenu; }
    // Null until the first blink step.
    QTimer *blinkTimer() const { return m_blinkTimer; }

public slots:
    void connectErr(int err_code);
    void trayFlashing(bool start = true);
    void hideTray();
    void hidTrayMenu();
    void hideFloatWididget();

signals:
    void openMainWindow();
    void systermSetting();
    void logout();
    void quitSysterm();
    void showFloatWidgetSig();
    void floatWidgetFlag(bool show_flag);
    void changeAccount();
    void netStatus(bool cur_status);

private slots:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);

private:
    static QString toolTipText(const QString &state);

    QIcon m_normalIcon;
    QTimer *m_blinkTimer = nullptr;
    QSystemTrayIcon *m_trayIcon = nullptr;
    SystermTrayMenu *m_trayMenu = nullptr;
};

#endif // TRAYMANAGEMENT_H
