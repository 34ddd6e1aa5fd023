#ifndef UPDATEVERSION_H
#define UPDATEVERSION_H

#include <QElapsedTimer>
#include <QJsonValue>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// The version check.
class UpdateVersion : public QObject
{
    Q_OBJECT
public:
    static UpdateVersion *instance();

    // Keeps the widget that update notices are shown over (the login window).
    void setParent(QWidget *widget);
    void queryVersion(bool afterLogin, bool mayPrompt, bool manual);
    // A version query is under way (sent, not yet answered).
    bool isQueryUpdating() const;
    // Whether the current offer is to be shown: false only for an unforced offer of the very
    // version the user asked not to be reminded of.
    bool bUpdateWindowTips();

    static QString last_version;

public slots:
    void updateVersionInfo(QJsonValue value);

signals:
    void HttpGet(QNetworkRequest request);

private:
    explicit UpdateVersion(QObject *parent = nullptr);

    bool m_forced = false;
    bool m_afterLogin = false;
    bool m_mayPrompt = false;
    bool m_manual = false;
    bool m_querying = false;
    QElapsedTimer m_sent;
    QPointer<QWidget> m_noticeParent;
};

#endif // UPDATEVERSION_H
