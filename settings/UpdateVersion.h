#ifndef UPDATEVERSION_H
#define UPDATEVERSION_H

#include <QJsonValue>
#include <QMutex>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QTimer;
class UpdateTipWindow;

// The offer handed to the update notice.
struct UpdateParamStr_t
{
    QString version;
    QString updateUrl;
    QString notes;
};

// The version check: asks the server for a newer version, decides whether to offer it, and
// hands an accepted offer to the updater program.
class UpdateVersion : public QObject
{
    Q_OBJECT
public:
    static UpdateVersion *instance();

    // Kept for the login processor; nothing reads it.
    void setParent(QWidget *widget);
    void queryVersion(bool afterLogin, bool mayPrompt, bool manual);
    // A postponed forced offer is waiting to be asked again: the workbench skips its own checks.
    bool isQueryUpdating() const;
    // Whether the current offer is to be shown: false only for an unforced offer of the very
    // version the user asked not to be reminded of.
    bool bUpdateWindowTips();
    // 0 when the volume of the Documents folder holds enough for an update.
    int checkFreeSpace();
    void runDownloadPorcess(const QStringList &args);
    void readUpdateInfo(QString &version, bool &noTip);

    // Minutes before a postponed forced offer is asked again; the last one repeats.
    static const QList<int> repromptDelayMinutes;
    static constexpr qint64 minimumFreeBytes = 2148532224LL;

    // The single-shot timer of the next re-ask (its interval is the current delay).
    QTimer *repromptTimer() const { return m_repromptTimer; }
    UpdateTipWindow *noticeWindow() const;
    // Test seams: the free bytes of the Documents volume, the updater program, and the end of
    // the program after a login-time update starts.
    void setFreeSpaceProbe(std::function<qint64()> probe);
    void setUpdaterProgram(const QString &program);
    void setExitHandler(std::function<void(int)> handler);

    static QString last_version;
    static QMutex instance_mutex;

public slots:
    void updateVersionInfo(QJsonValue value);
    void customOperation(int op);

signals:
    void versionInfo(QString v_num, QString url);
    // The check got no answer it could use: the server failed, stayed silent or sent an answer
    // of the wrong shape.
    void checkFailed();
    void showNewTip(bool is_show);
    void HttpGet(QNetworkRequest request);
    void exitSystem();

private:
    explicit UpdateVersion(QObject *parent = nullptr);
    void openNotice(const UpdateParamStr_t &offer, int forced);
    void noNewerVersion(const QString &running);

    QString m_catalogUrl;
    QString m_updateUrl;
    QString m_ftpUrl;
    bool m_forced = false;
    // The last answer was an offer of a newer version.
    bool m_offered = false;
    bool m_afterLogin = false;
    bool m_mayPrompt = false;
    bool m_manual = false;
    bool m_repromptPending = false;
    int m_repromptIndex = 0;
    QPointer<UpdateTipWindow> m_notice;
    QPointer<QWidget> m_loginWindow;
    QTimer *m_repromptTimer = nullptr;
    std::function<qint64()> m_freeSpace;
    std::function<void(int)> m_exit;
    QString m_updater;
};

#endif // UPDATEVERSION_H
