#ifndef WEBENGINEURLREQUESTINTERCEPTOR_H
#define WEBENGINEURLREQUESTINTERCEPTOR_H

#include <QWebEngineUrlRequestInterceptor>

// Sends the program's own User-Agent with every request of a profile that installs it (none
// does: the default profile's User-Agent is set at start-up instead).
class WebEngineUrlRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    explicit WebEngineUrlRequestInterceptor(QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

#endif // WEBENGINEURLREQUESTINTERCEPTOR_H
