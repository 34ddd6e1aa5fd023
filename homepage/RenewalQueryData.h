#ifndef RENEWALQUERYDATA_H
#define RENEWALQUERYDATA_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// The platform's contract renewal reminder.
struct renewalInfo
{
    bool isDisable = false;
    QString buttonValue;
    QString buttonUrl;
    QString renewContent;

    bool operator==(const renewalInfo &other) const
    {
        return isDisable == other.isDisable && buttonValue == other.buttonValue
            && buttonUrl == other.buttonUrl && renewContent == other.renewContent;
    }
    bool operator!=(const renewalInfo &other) const { return !(*this == other); }
};

// Asks for the renewal reminder and keeps the last answer.
class RenewalQueryData : public QObject
{
    Q_OBJECT
public:
    static RenewalQueryData *getInstance();

    void refreshRenewalData();
    void requestRenewalData();
    void getRenewalData(renewalInfo &out) const { out = m_info; }

signals:
    void renewalDataChanged();

private:
    RenewalQueryData();
    void renewalReply(const QByteArray &data);

    QString m_basePath;
    QString m_key;
    renewalInfo m_info;
};

#endif // RENEWALQUERYDATA_H
