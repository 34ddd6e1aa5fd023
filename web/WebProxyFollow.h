#ifndef WEBPROXYFOLLOW_H
#define WEBPROXYFOLLOW_H

#include <QObject>
#include <QPointer>

class QWebEnginePage;

// The web engine reads the program's proxy only when one of its own requests makes it look, and
// goes on with that request the old way: right after a change of the proxy in force, a request
// of its own through the profile makes it look, so that the merchant's next page goes the new
// way. The look travels between the engine's threads: a page asked for in the very moment of the
// change may still go the old way, one asked for once looked() came goes the new way.
class WebProxyFollow : public QObject
{
    Q_OBJECT
public:
    // Made once, on the GUI thread, as the first web view is made.
    static WebProxyFollow *instance();

    // The address the engine is asked for: a name that is nobody's (.invalid), so that no server
    // hears of it and no cookie goes with it.
    static QUrl lookUrl();

signals:
    // The engine's own request of the last change has ended: the engine has looked at the
    // proxy in force.
    void looked();

private:
    explicit WebProxyFollow(QObject *parent);
    void makeTheEngineLook();

    QPointer<QWebEnginePage> m_page;
};

#endif // WEBPROXYFOLLOW_H
