#ifndef INSERTAPPLOADINFO_H
#define INSERTAPPLOADINFO_H

#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

class QTimer;

// The daily usage timer started by the first login: it fires at 23:50 and at 00:10 and
// alternates between the stop event and a repetition of the last login information.
class InsertAppLoadInfo : public QObject
{
    Q_OBJECT
public:
    explicit InsertAppLoadInfo(QObject *parent = nullptr);
    ~InsertAppLoadInfo() override;

    void init();
    void setLoginInfo(const QMap<QString, QString> &info);
    // The argument is kept for the callers; the interval follows the current time of day.
    void setTimerInterval(const QTime &time);
    void insertLogic();

    // Seconds from the time of day now to the next firing: 23:50:00 until then, else the next
    // day's 00:10:00 (so the last second before midnight never gives a zero interval).
    static int secondsToNextFiring(const QTime &now);

    QMap<QString, QString> loginInfo() const { return m_loginInfo; }
    bool stopDue() const { return m_stopDue; }
    QTimer *timer() const { return m_timer; }

private:
    QTimer *m_timer = nullptr;
    bool m_stopDue = true;
    QMap<QString, QString> m_loginInfo;
};

#endif // INSERTAPPLOADINFO_H
