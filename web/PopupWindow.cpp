#include "PopupWindow.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWebEngineView>

PopupWindow::PopupWindow(QWidget *parent)
    : QWidget(parent)
    , m_url(new QLineEdit(this))
    , m_view(new QWebEngineView(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_url);
    layout->addWidget(m_view);
    m_url->setReadOnly(true);
    connect(m_view, &QWebEngineView::urlChanged, this, &PopupWindow::setUrl);
    connect(m_view->page(),
            &QWebEnginePage::geometryChangeRequested,
            this,
            &PopupWindow::adjustGeometry);
}

void PopupWindow::setUrl(QUrl url)
{
    m_url->setText(url.toString());
}

void PopupWindow::adjustGeometry(QRect newGeometry)
{
    const QRect frame = frameGeometry();
    const QRect current = geometry();
    setGeometry(newGeometry.adjusted(frame.left() - current.left(),
                                     frame.top() - current.top() - m_url->height(),
                                     frame.right() - current.right(),
                                     frame.bottom() - current.bottom()));
}
