#ifndef SERVICEAUTHORITYDLG_H
#define SERVICEAUTHORITYDLG_H

#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QString>
#include <QWidget>

class QClickLabel;
class QLabel;
class QStackedWidget;
class QTextBrowser;

// "服务授权": asks the merchant to let a service-market app read the shop's data. "立即授权"
// sends the confirmation through AppAuth; a confirmed answer to it opens the app's page in a
// web tab and closes the dialog, a refusal shows the failure line. Deletes itself when closed.
class ServiceAuthorityDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ServiceAuthorityDlg(QWidget *parent = nullptr);

    void setAppData(
        QString iconUrl, QString appName, QString companyName, QString clientId, QString url);
    void setShadowVisible(bool visible);

    QString clientId() const { return m_clientId; }
    QString appUrl() const { return m_url; }

public slots:
    // key: the request the answer belongs to; answers to other requests are not this dialog's.
    void onRequestFinished(QString resule, QString errorMsg, QString url, QString key);
    void changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void onConfirmClicked();
    void onCloseClicked();
    void showAgreement();
    void showIcon(const QByteArray &bytes);

    QString m_clientId;
    QString m_iconUrl;
    QString m_url;
    QString m_pendingKey;
    int m_iconRound = 0; // the icon fetch whose answer is still wanted
    Rt9GridImage m_shadow;
    QWidget *m_header = nullptr;
    QLabel *m_title = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_company = nullptr;
    QLabel *m_failure = nullptr;
    QClickLabel *m_confirm = nullptr;
    QClickLabel *m_agreementLink = nullptr;
    QTextBrowser *m_agreement = nullptr;
};

#endif // SERVICEAUTHORITYDLG_H
