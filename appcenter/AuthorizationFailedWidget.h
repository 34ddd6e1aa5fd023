#ifndef AUTHORIZATIONFAILEDWIDGET_H
#define AUTHORIZATIONFAILEDWIDGET_H

#include "widgets/BasicWindow.h"

class QLabel;
class QPushButton;

// Tells the merchant that an app's authorisation failed, with the platform's error text.
class AuthorizationFailedWidget : public BasicWindow
{
    Q_OBJECT
public:
    explicit AuthorizationFailedWidget(const QString &windowName, QWidget *parent = nullptr);

    // An empty URL hides the retry control.
    void setRequestUrl(const QString &url);
    void setErrorMsgText(const QString &text);

private:
    QLabel *m_error = nullptr;
    QPushButton *m_retry = nullptr;
    QString m_url;
};

#endif // AUTHORIZATIONFAILEDWIDGET_H
