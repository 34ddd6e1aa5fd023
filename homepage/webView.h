#ifndef WEBVIEW_H
#define WEBVIEW_H

#include <QWebEngineView>

// The view of the home page's data page and of the web home pages: reports wheel turns over
// the rendered page and opens the page's new windows as main-window tabs.
class webView : public QWebEngineView
{
    Q_OBJECT
public:
    explicit webView(QWidget *parent = nullptr);

    // Hooks the render child widgets present now; call once the view has its page and layout.
    void childEvent();
    void setChildPageScrollState(bool scrolls) { m_childPageScrolls = scrolls; }
    bool childPageScrollState() const { return m_childPageScrolls; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void scrollSteps(int steps);

public slots:
    void onWebViewUrlChanged(QUrl url);

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    bool m_childPageScrolls = false;
};

#endif // WEBVIEW_H
