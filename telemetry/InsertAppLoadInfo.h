#ifndef INSERTAPPLOADINFO_H
#define INSERTAPPLOADINFO_H

#include <QMap>
#include <QObject>
#include <QString>

// The day's login information of the usage data.
class InsertAppLoadInfo : public QObject
{
    Q_OBJECT
public:
    explicit InsertAppLoadInfo(QObject *parent = nullptr);

    void setLoginInfo(const QMap<QString, QString> &info);
    QMap<QString, QString> loginInfo() const { return m_loginInfo; }

private:
    QMap<QString, QString> m_loginInfo;
};

#endif // INSERTAPPLOADINFO_H
