#ifndef WEBENGINEVIEW_H
#define WEBENGINEVIEW_H

#include <QPointer>
#include <QWebEngineView>

class CommonPageWidget;

// The web view of every web page: a page's new tab or dialog becomes a new page of the container.
class WebEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    WebEngineView(QWidget *parent, CommonPageWidget *container);

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    QPointer<CommonPageWidget> m_container;
};

#endif // WEBENGINEVIEW_H
