#ifndef WEBPAGE_H
#define WEBPAGE_H

#include <QPointer>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>

class FullScreenNotification;
class QWebEngineView;

// The page of the home page's data page and of every web tab: certificate errors are not
// overridden, and full screen moves the page into a view of its own (Esc leaves).
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // parent: the view that shows the page normally.
    WebPage(QWebEngineProfile *profile, QObject *parent);
    ~WebPage() override;

    QWebEngineView *fullScreenView() const { return m_fullScreenView; }

public slots:
    void onFullScreenRequest(QWebEngineFullScreenRequest request);

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;

private:
    QObject *m_owner = nullptr;
    QWebEngineView *m_fullScreenView = nullptr;
    QPointer<FullScreenNotification> m_hint;
};

#endif // WEBPAGE_H
