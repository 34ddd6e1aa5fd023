#ifndef SERVICEAUTHORITYDLG_H
#define SERVICEAUTHORITYDLG_H

#include <QDialog>
#include <QString>

class QLabel;

// The consent dialog that lets a bought app read the shop's data; so far it shows which app
// asks and keeps what its authorisation request needs.
class ServiceAuthorityDlg : public QDialog
{
    Q_OBJECT
public:
    explicit ServiceAuthorityDlg(QWidget *parent = nullptr);

    void setAppData(QString iconUrl, QString name, QString company, QString clientId, QString url);

    QString clientId() const { return m_clientId; }
    QString appUrl() const { return m_url; }

private:
    QLabel *m_name = nullptr;
    QLabel *m_company = nullptr;
    QString m_iconUrl;
    QString m_clientId;
    QString m_url;
};

#endif // SERVICEAUTHORITYDLG_H
