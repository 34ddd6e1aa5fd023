#include "WebEngineView.h"

#include "WebLoadNotice.h"
#include "WebProxyFollow.h"
#include "net/LimitedAccessManager.h"
#include "net/NetWorkProc.h"
#include "net/NetworkCookie.h"
#include "net/RequestTimeLimit.h"
#include "net/ServerHosts.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDebug>
#include <QMenu>
#include <QMetaEnum>
#include <QNetworkReply>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineSettings>

#include <memory>

namespace {
// Chinese texts by the entries' own web actions: the engine's English texts vary by version.
const QMap<QWebEnginePage::WebAction, QString> &actionTexts()
{
    static const QMap<QWebEnginePage::WebAction, QString> texts {
        {QWebEnginePage::Forward, QStringLiteral("前进")},
        {QWebEnginePage::Back, QStringLiteral("后退")},
        {QWebEnginePage::Reload, QStringLiteral("刷新")},
        {QWebEnginePage::OpenLinkInThisWindow, QStringLiteral("在当前页面打开")},
        {QWebEnginePage::CopyLinkToClipboard, QStringLiteral("复制链接地址")},
        {QWebEnginePage::DownloadImageToDisk, QStringLiteral("图片另存为...")},
        {QWebEnginePage::CopyImageUrlToClipboard, QStringLiteral("复制图片地址")},
        {QWebEnginePage::CopyImageToClipboard, QStringLiteral("复制图片")},
        {QWebEnginePage::OpenLinkInNewTab, QStringLiteral("在新标签页打开")},
        {QWebEnginePage::OpenLinkInNewWindow, QStringLiteral("在新窗口打开")},
        {QWebEnginePage::Cut, QStringLiteral("剪切")},
        {QWebEnginePage::Copy, QStringLiteral("复制")},
        {QWebEnginePage::Paste, QStringLiteral("粘贴")},
        {QWebEnginePage::PasteAndMatchStyle, QStringLiteral("粘贴并匹配样式")},
        {QWebEnginePage::Undo, QStringLiteral("撤销")},
        {QWebEnginePage::Redo, QStringLiteral("重做")},
        {QWebEnginePage::SelectAll, QStringLiteral("全选")},
        {QWebEnginePage::Stop, QStringLiteral("停止")},
    };
    return texts;
}

// Page source and saving a link leave the menu, whatever the engine calls them.
bool leavesTheMenu(QWebEnginePage::WebAction action)
{
    return action == QWebEnginePage::ViewSource || action == QWebEnginePage::DownloadLinkToDisk
        || action == QWebEnginePage::SavePage || action == QWebEnginePage::InspectElement;
}
WebEngineView::NewPageRoad s_newPageRoad;
int s_pageTimeLimit = WebEngineView::DefaultPageTimeLimit;

// A title that only repeats the address (the engine's name for an untitled or failed page),
// by the same rule as the tab's: a title the tab would not show is no name to keep either.
bool isAddressTitle(const QString &title, const QUrl &url)
{
    return url.scheme() == QLatin1String("data") || !WebEngineView::isPageTitle(title, url);
}

QString committedEntry(QWebEnginePage *page)
{
    const QWebEngineHistory *history = page->history();
    const QWebEngineHistoryItem item = history->currentItem();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(history->currentItemIndex())
        .arg(history->count())
        .arg(item.lastVisited().toMSecsSinceEpoch())
        .arg(item.url().toString());
}

bool isWebAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}
} // namespace

void WebEngineView::setNewPageRoad(NewPageRoad road)
{
    s_newPageRoad = std::move(road);
}

int WebEngineView::pageTimeLimit()
{
    return s_pageTimeLimit;
}

void WebEngineView::setPageTimeLimit(int ms)
{
    s_pageTimeLimit = ms > 0 ? ms : DefaultPageTimeLimit;
}

WebEngineView::WebEngineView(QWidget *parent, CommonPageWidget *container)
    : QWebEngineView(parent)
    , m_container(container)
{
    qRegisterMetaType<QWebEnginePage::WebAction>("QWebEnginePage::WebAction");
    WebProxyFollow::instance();
    connect(this, &QWebEngineView::loadProgress, this, [this](int progress) {
        m_loadProgress = progress;
    });
    connect(this,
            &QWebEngineView::renderProcessTerminated,
            this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRendererEnded(status);
            });
    m_loadTimer = new QTimer(this);
    m_loadTimer->setObjectName(QStringLiteral("loadTimer"));
    m_loadTimer->setSingleShot(true);
    connect(m_loadTimer, &QTimer::timeout, this, &WebEngineView::onLoadTimeout);
    m_pageTimer = new QTimer(this);
    m_pageTimer->setObjectName(QStringLiteral("pageTimer"));
    m_pageTimer->setSingleShot(true);
    connect(m_pageTimer, &QTimer::timeout, this, &WebEngineView::onPageTimeLimit);
    m_notice = new WebLoadNotice(this);
    connect(m_notice, &WebLoadNotice::reloadClicked, this, [this] {
        triggerPageAction(QWebEnginePage::Reload);
    });
}

void WebEngineView::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    placeNotice();
}

void WebEngineView::placeNotice()
{
    m_notice->setGeometry(0, 0, width(), m_notice->sizeHint().height());
    // The engine may put a new surface of its own above it.
    if (m_notice->isVisible())
        m_notice->raise();
}

void WebEngineView::setPage(QWebEnginePage *page)
{
    for (QWebEnginePage::WebAction action : {QWebEnginePage::Forward,
                                             QWebEnginePage::Back,
                                             QWebEnginePage::Reload,
                                             QWebEnginePage::Stop})
        createWebActionTrigger(page, action);
    watchLoads(page);
    QWebEngineView::setPage(page);
}

bool WebEngineView::isPageTitle(const QString &title, const QUrl &url)
{
    const QString text = title.trimmed();
    if (text.isEmpty())
        return false;
    // The engine names a page that failed after its host, and a page on its way "about:blank".
    const QStringList addresses {
        QStringLiteral("about:blank"),
        url.host(),
        url.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemovePath
                     | QUrl::RemoveQuery | QUrl::RemoveFragment)
            .mid(2),
        url.toString(),
        url.toDisplayString(),
        url.toString(QUrl::RemoveScheme).mid(2),
        url.toDisplayString(QUrl::RemoveScheme).mid(2),
        url.path(),
        // Built by hand: QUrl refuses FullyDecoded for a whole address and warns.
        url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString()
            + url.path(QUrl::FullyDecoded)};
    return !addresses.contains(text);
}

QString WebEngineView::failurePageHtml(const QString &title, const QUrl &failed, Failure failure)
{
    const QString name = title.trimmed().isEmpty() ? QStringLiteral("网页") : title.trimmed();
    QString reason;
    switch (failure) {
    case Failure::NotFound:
        reason = QStringLiteral("服务器上没有找到该页面，请稍后重试");
        break;
    case Failure::NoAnswer:
        reason = QStringLiteral("服务器长时间没有响应，请稍后重试");
        break;
    case Failure::Stopped:
        reason = QStringLiteral("网页已停止运行，请稍后重新加载");
        break;
    case Failure::Unreachable:
        reason = QStringLiteral("无法连接到服务器，请检查网络后重试");
        break;
    }
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title><style>"
               "body{margin:0;font-family:sans-serif;background:#fff;color:#333}"
               ".box{margin:120px auto 0;width:420px;text-align:center}"
               "h1{font-size:18px;font-weight:normal;margin:0 0 12px}"
               "p{font-size:13px;color:#999;margin:0 0 24px}"
               "a{display:inline-block;padding:7px 24px;border-radius:4px;background:#3a7bfa;"
               "color:#fff;font-size:13px;text-decoration:none}"
               "</style></head><body><div class=\"box\"><h1>网页加载失败</h1>"
               "<p>%3</p>"
               "<a id=\"retry\" href=\"%2\">重新加载</a></div></body></html>")
        .arg(name.toHtmlEscaped(), QString::fromUtf8(failed.toEncoded()).toHtmlEscaped(), reason);
}

void WebEngineView::watchLoads(QWebEnginePage *page)
{
    if (!page)
        return;
    // The engine's error page stays on: it is the only sign that a load failed rather than
    // ended otherwise (stopped, replaced, a download), since only a failure commits a page.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
    connect(page, &QWebEnginePage::loadStarted, this, [this, page] {
        if (page == this->page()) {
            m_shownAtStart = committedEntry(page);
            m_pageShownAtStart = m_failedUrl.isEmpty() && page->history()->count() > 0
                && isWebAddress(page->history()->currentItem().url());
            ++m_loadGeneration;
            m_endedHere = false;
            // A web address gets the request time limit to bring its page and the whole-answer
            // limit to finish it; the program's own pages need none.
            m_loading = page->requestedUrl();
            if (isWebAddress(m_loading)) {
                m_stopped = false;
                m_loadTimer->start(RequestTimeLimit::interval());
                m_pageTimer->start(pageTimeLimit());
                m_notice->setState(WebLoadNotice::State::Loading);
                placeNotice();
            } else {
                m_loadTimer->stop();
                m_pageTimer->stop();
                if (m_notice->state() == WebLoadNotice::State::Loading)
                    m_notice->setState(WebLoadNotice::State::Hidden);
            }
        }
        // "刷新" on the failure page tries the failed address again.
        if (page == this->page() && m_failurePageShown && !m_failedUrl.isEmpty()
            && page->requestedUrl().scheme() == QLatin1String("data")) {
            m_failurePageShown = false;
            page->load(m_failedUrl);
        }
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this, page](bool ok) {
        onLoadFinished(page, ok);
    });
    // Bytes of the page arrive: the server is there; the limit waits for the next silence.
    connect(page, &QWebEnginePage::loadProgress, this, [this, page](int progress) {
        if (page == this->page() && m_loadTimer->isActive() && progress > 0 && progress < 100)
            m_loadTimer->start(RequestTimeLimit::interval());
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this, page](const QString &title) {
        if (page == this->page() && m_failedUrl.isEmpty() && !isAddressTitle(title, page->url()))
            m_goodTitle = title;
    });
}

void WebEngineView::onLoadFinished(QWebEnginePage *page, bool ok)
{
    if (page != this->page())
        return;
    // Another load took this one's place: its limits and its notice go on.
    if (!ok && page->action(QWebEnginePage::Stop)->isEnabled())
        return;
    m_loadTimer->stop();
    m_pageTimer->stop();
    // Ended here, with its word already shown.
    if (m_endedHere)
        return;
    if (m_notice->state() == WebLoadNotice::State::Loading)
        m_notice->setState(WebLoadNotice::State::Hidden);
    const QUrl now = page->url();
    if (ok) {
        if (!m_failedUrl.isEmpty() && now.scheme() == QLatin1String("data")) {
            m_failurePageShown = true;
            return;
        }
        m_failedUrl = QUrl();
        m_failurePageShown = false;
        return;
    }
    // Its renderer ended it: the page says so already.
    if (m_stopped)
        return;
    // Nothing committed since the load began: it was stopped or became a download.
    if (committedEntry(page) == m_shownAtStart)
        return;
    const QUrl failed = now;
    if (!isWebAddress(failed))
        return;
    m_failedUrl = failed;
    m_failurePageShown = false;
    showFailurePage(page, failed);
}

void WebEngineView::showFailurePage(QWebEnginePage *page, const QUrl &failed)
{
    auto *manager = new LimitedAccessManager(this);
    // Asked as the page was: with the login cookies only where the page gets them.
    if (ServerHosts::isPlatformPage(failed)) {
        auto *jar = new NetworkCookie(manager);
        jar->setCookies(NetWorkProc::getInstance()->getFormatCookie());
        manager->setCookieJar(jar);
    }
    QNetworkRequest request(failed);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager->get(request);
    auto status = std::make_shared<int>(0);
    // Only the status is wanted, never the body.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, status] {
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (*status != 0 && reply->isRunning())
            reply->abort();
    });
    const int generation = m_loadGeneration;
    const QPointer<QWebEnginePage> guard(page);
    connect(reply, &QNetworkReply::finished, this, [=] {
        manager->deleteLater();
        if (!guard || guard != this->page() || generation != m_loadGeneration
            || m_failedUrl != failed)
            return;
        const Failure failure
            = *status == 404 || *status == 410 ? Failure::NotFound : Failure::Unreachable;
        // No base address: the failure page is no platform page and gets no bridge or cookies.
        guard->setHtml(failurePageHtml(m_goodTitle, failed, failure), QUrl());
    });
}

void WebEngineView::showOwnFailure(QWebEnginePage *page, const QUrl &failed, Failure failure)
{
    m_loadTimer->stop();
    m_pageTimer->stop();
    m_notice->setState(WebLoadNotice::State::Hidden);
    m_failedUrl = failed;
    m_failurePageShown = false;
    // No base address: the failure page is no platform page and gets no bridge or cookies.
    page->setHtml(failurePageHtml(m_goodTitle, failed, failure), QUrl());
}

void WebEngineView::onLoadTimeout()
{
    QWebEnginePage *page = this->page();
    if (!page || !isWebAddress(m_loading))
        return;
    // Something came and shows: a part of it that is slow is no failure of the page.
    if (committedEntry(page) != m_shownAtStart)
        return;
    giveUpUnanswered(page);
}

void WebEngineView::giveUpUnanswered(QWebEnginePage *page)
{
    m_loadTimer->stop();
    m_pageTimer->stop();
    if (m_pageShownAtStart) {
        // The page shown stays; the navigation from it (a link, perhaps to a file) is told.
        qDebug().noquote() << "WebEngineView: no answer within the limit for a navigation from"
                           << page->url().host();
        m_endedHere = true;
        m_notice->setState(WebLoadNotice::State::Unanswered);
        placeNotice();
        page->triggerAction(QWebEnginePage::Stop);
        return;
    }
    const QUrl failed = m_loading;
    qDebug().noquote() << "WebEngineView: no answer within the limit for" << failed.host();
    page->triggerAction(QWebEnginePage::Stop);
    showOwnFailure(page, failed, Failure::NoAnswer);
}

void WebEngineView::onPageTimeLimit()
{
    QWebEnginePage *page = this->page();
    if (!page || !isWebAddress(m_loading))
        return;
    if (!page->action(QWebEnginePage::Stop)->isEnabled()) {
        // Ended without telling (it became a download): nothing loads any more.
        if (m_notice->state() == WebLoadNotice::State::Loading)
            m_notice->setState(WebLoadNotice::State::Hidden);
        return;
    }
    if (committedEntry(page) == m_shownAtStart) {
        giveUpUnanswered(page);
        return;
    }
    // An answer without end, or one that trickles: what came stays, the rest is not read.
    qDebug().noquote() << "WebEngineView: the page did not finish within the limit for"
                       << page->url().host();
    m_endedHere = true;
    m_loadTimer->stop();
    m_notice->setState(WebLoadNotice::State::Unfinished);
    placeNotice();
    page->triggerAction(QWebEnginePage::Stop);
}

void WebEngineView::createWebActionTrigger(QWebEnginePage *page, QWebEnginePage::WebAction action)
{
    if (!page)
        return;
    QAction *webAction = page->action(action);
    connect(webAction, &QAction::changed, this, [this, action, webAction] {
        emit webActionEnabledChanged(action, webAction->isEnabled());
    });
}

bool WebEngineView::isWebActionEnabled(QWebEnginePage::WebAction webAction) const
{
    return page()->action(webAction)->isEnabled();
}

void WebEngineView::set_tr_map(QMap<QString, QString> &map)
{
    map.insert(QStringLiteral("&Forward"), QStringLiteral("前进"));
    map.insert(QStringLiteral("&Back"), QStringLiteral("后退"));
    map.insert(QStringLiteral("&Reload"), QStringLiteral("刷新"));
    map.insert(QStringLiteral("Follow Link"), QStringLiteral("在当前页面打开"));
    map.insert(QStringLiteral("Save Link"), QStringLiteral("链接另存为..."));
    map.insert(QStringLiteral("Copy Link URL"), QStringLiteral("复制链接地址"));
    map.insert(QStringLiteral("Save Image"), QStringLiteral("图片另存为..."));
    map.insert(QStringLiteral("Copy Image URL"), QStringLiteral("复制图片地址"));
    map.insert(QStringLiteral("Copy Image"), QStringLiteral("复制图片"));
}

void WebEngineView::pruneAndTranslate(QMenu *menu, QWebEnginePage *page)
{
    QMap<QString, QString> byText;
    set_tr_map(byText);
    QMap<QAction *, QWebEnginePage::WebAction> pageActions;
    for (int i = 0; page && i < QWebEnginePage::WebActionCount; ++i) {
        const auto action = static_cast<QWebEnginePage::WebAction>(i);
        pageActions.insert(page->action(action), action);
    }
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        const auto found = pageActions.constFind(action);
        if (found != pageActions.constEnd()) {
            if (leavesTheMenu(found.value()))
                menu->removeAction(action);
            else if (actionTexts().contains(found.value()))
                action->setText(actionTexts().value(found.value()));
            continue;
        }
        // Entries of the menu's own, by their texts.
        const QString text = action->text();
        if (text.contains(QLatin1String("Source")) || text.contains(QLatin1String("Save Link")))
            menu->removeAction(action);
        else if (byText.contains(text))
            action->setText(byText.value(text));
    }
}

void WebEngineView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = page()->createStandardContextMenu();
    if (!menu)
        return;
    pruneAndTranslate(menu, page());
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(event->globalPos());
}

QWebEngineView *WebEngineView::createWindow(QWebEnginePage::WebWindowType type)
{
    qDebug().noquote() << "WebEngineView::createWindow: "
                       << QMetaEnum::fromType<QWebEnginePage::WebWindowType>().valueToKey(type);
    if (!m_container || !s_newPageRoad)
        return nullptr;
    if (type != QWebEnginePage::WebBrowserTab && type != QWebEnginePage::WebDialog)
        return nullptr;
    return s_newPageRoad(m_container);
}

void WebEngineView::onRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status)
{
    if (status < QWebEnginePage::NormalTerminationStatus
        || status > QWebEnginePage::KilledTerminationStatus)
        return;
    // A page that keeps killing its renderer is not reloaded for ever.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    while (!m_reloads.isEmpty() && now - m_reloads.first() >= ReloadWindowMs)
        m_reloads.removeFirst();
    if (m_reloads.size() >= MaxReloads) {
        // It keeps ending: the page says that it stopped instead of standing blank.
        QWebEnginePage *page = this->page();
        if (!page)
            return;
        const QUrl failed = isWebAddress(page->requestedUrl()) ? page->requestedUrl() : url();
        if (!isWebAddress(failed))
            return;
        m_stopped = true;
        QTimer::singleShot(0, this, [this, failed] {
            if (QWebEnginePage *current = this->page())
                showOwnFailure(current, failed, Failure::Stopped);
        });
        return;
    }
    m_reloads.append(now);
    QTimer::singleShot(0, this, [this] { reload(); });
}
