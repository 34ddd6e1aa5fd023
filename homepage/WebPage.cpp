#include "WebPage.h"

#include <QWebEngineFullScreenRequest>

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    connect(this,
            &QWebEnginePage::fullScreenRequested,
            this,
            [](QWebEngineFullScreenRequest request) { request.accept(); });
}

bool WebPage::certificateError(const QWebEngineCertificateError &error)
{
    Q_UNUSED(error)
    return false;
}
