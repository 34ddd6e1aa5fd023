#ifndef AUTHORIZATIONWINDOW_H
#define AUTHORIZATIONWINDOW_H

#include "widgets/BasicWindow.h"

#include <QUrl>

class QStackedWidget;
class QTextBrowser;

// "%1授权": the merchant confirms with the platform account that an app may read the shop's
// data. A confirmed answer opens the app's entry in a web tab; any other answer to its request
// (none included) hands over to the authorisation-failed window. Closes either way.
class AuthorizationWindow : public BasicWindow
{
    Q_OBJECT
public:
    // name: "AuthorizationWindow" followed by the app's name.
    explicit AuthorizationWindow(const QString &name, QWidget *parent = nullptr);

    void setRequestUrl(const QString &key);
    QString appName() const { return m_appName; }

public slots:
    void onAuthImBtnClikcked(bool bClicked);
    void onGoBackLinkClicked(QString link);
    void onAnchorClicked(QUrl url);
    void onRequestFinished(QString resule, QString errorMsg, QString url, QString key);

private:
    QString m_appName;
    QString m_requestKey;
    QString m_pendingKey;
    QStackedWidget *m_pages = nullptr;
};

#endif // AUTHORIZATIONWINDOW_H
