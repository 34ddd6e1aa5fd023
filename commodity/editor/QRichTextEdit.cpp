#include "QRichTextEdit.h"

#include "JsContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The editor page stays on itself: links, dropped files and scripts cannot take it elsewhere.
class RichTextPage : public QWebEnginePage
{
public:
    RichTextPage(const QUrl &home, QObject *parent)
        : QWebEnginePage(parent)
        , m_home(home)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return isMainFrame && url.adjusted(QUrl::RemoveFragment) == m_home;
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    QUrl m_home;
};

QString channelScriptSource()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString QRichTextEdit::pagePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/RichTextEdit/test.html");
}

QRichTextEdit::QRichTextEdit(QWidget *parent)
    : QWidget(parent)
{
    const QString path = pagePath();
    const QUrl home = QUrl::fromLocalFile(path);
    m_pageExists = QFileInfo(path).isFile();

    m_webView = new QWebEngineView(this);
    auto *page = new RichTextPage(home, m_webView);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);

    QWebEngineScript channelScript;
    channelScript.setName(QStringLiteral("richTextChannel"));
    channelScript.setSourceCode(channelScriptSource());
    channelScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    channelScript.setWorldId(QWebEngineScript::MainWorld);
    channelScript.setRunsOnSubFrames(false);
    page->scripts().insert(channelScript);

    m_jsContext = new JsContext(this);
    auto *channel = new QWebChannel(page);
    channel->registerObject(QStringLiteral("richText"), m_jsContext);
    page->setWebChannel(channel);
    m_webView->setPage(page);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    if (m_pageExists)
        page->load(home);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_webView);
}

void QRichTextEdit::setHtmlContent(const QString &html)
{
    if (!m_pageExists)
        return;
    m_jsContext->setHtmlContent(html);
}

QString QRichTextEdit::getHtmlContent(bool *answered)
{
    if (!m_pageExists) {
        if (answered)
            *answered = true;
        return QStringLiteral("HtmlIsNotExist");
    }
    return m_jsContext->getHtmlContent(answered);
}
