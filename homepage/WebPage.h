#ifndef WEBPAGE_H
#define WEBPAGE_H

#include <QWebEnginePage>

// The page of every web tab: certificate errors are refused, full screen is granted.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

protected:
    bool certificateError(const QWebEngineCertificateError &error) override;
};

#endif // WEBPAGE_H
