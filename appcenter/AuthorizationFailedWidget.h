#ifndef AUTHORIZATIONFAILEDWIDGET_H
#define AUTHORIZATIONFAILEDWIDGET_H

#include "widgets/BasicWindow.h"

class QLabel;
class QPushButton;

// "授权失败！" with the platform's error text. With the request's clientIdValKey it offers
// "重新授权": a confirmed answer to the retry opens the app's entry and closes the window, any
// other answer (none included) shows the window again with the reason. Without a key its main
// button reads "关闭".
class AuthorizationFailedWidget : public BasicWindow
{
    Q_OBJECT
public:
    // name: "AuthorizationFailedWindow" followed by the app's name.
    explicit AuthorizationFailedWidget(const QString &name, QWidget *parent = nullptr);

    // An empty key makes the main button close the window instead of retrying.
    void setRequestUrl(const QString &key);
    // An empty text leaves the error line as it was.
    void setErrorMsgText(const QString &text);

    QString appName() const { return m_appName; }

public slots:
    void onReAuthImBtnClikcked(bool bClicked);
    void onRequestFinished(QString result, QString errorMsg, QString url, QString key);

private:
    QString m_appName;
    QString m_requestKey;
    QString m_pendingKey;
    QLabel *m_error = nullptr;
    QPushButton *m_retry = nullptr;
};

#endif // AUTHORIZATIONFAILEDWIDGET_H
