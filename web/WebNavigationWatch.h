#ifndef WEBNAVIGATIONWATCH_H
#define WEBNAVIGATIONWATCH_H

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineProfile;

// Tells a download link from a navigation before the server answers. The engine tells of a
// download only once its answer begins; a link with the download attribute asks for its file
// without any navigation: a top-level request of a link that is its own first party and that no
// web view loads or shows.
class WebNavigationWatch : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // Watches every request of the profile (a profile holds one interceptor).
    static WebNavigationWatch *install(QWebEngineProfile *profile);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

signals:
    // A download link asked for url; its answer has not begun.
    void downloadAsked(QUrl url);

private:
    explicit WebNavigationWatch(QObject *parent);
    void judge(const QUrl &url);
};

#endif // WEBNAVIGATIONWATCH_H
