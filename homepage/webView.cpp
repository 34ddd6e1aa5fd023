#include "webView.h"

#include "app/CommonMethod.h"

#include <QEvent>
#include <QTimer>
#include <QWheelEvent>

namespace {
const char kRenderChild[] = "RenderWidgetHostViewQtDelegateWidget";
}

webView::webView(QWidget *parent)
    : QWebEngineView(parent)
{
    installEventFilter(this);
}

void webView::childEvent()
{
    for (QObject *child : children()) {
        if (qstrcmp(child->metaObject()->className(),
                    "QtWebEngineCore::RenderWidgetHostViewQtDelegateWidget")
            != 0)
            continue;
        child->setObjectName(QLatin1String(kRenderChild));
        child->installEventFilter(this);
    }
}

bool webView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        if (watched->objectName() == QLatin1String(kRenderChild)) {
            // Reported to the owner; the page still gets the wheel.
            emit scrollSteps(static_cast<QWheelEvent *>(event)->angleDelta().y() / 120);
        } else if (watched == this && m_childPageScrolls) {
            event->accept();
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, event);
}

QWebEngineView *webView::createWindow(QWebEnginePage::WebWindowType type)
{
    Q_UNUSED(type)
    auto *view = new QWebEngineView;
    view->resize(size());
    connect(view, &QWebEngineView::urlChanged, this, &webView::onWebViewUrlChanged);
    return view;
}

void webView::onWebViewUrlChanged(QUrl url)
{
    auto *view = qobject_cast<QWebEngineView *>(sender());
    const QString target = url.toString();
    // Only web addresses become tabs.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        CommonMethod::getInstance()->addNewTabPage(PageWeb, target);
    if (!view)
        return;
    disconnect(view, &QWebEngineView::urlChanged, this, &webView::onWebViewUrlChanged);
    QTimer::singleShot(100, view, &QObject::deleteLater);
}
