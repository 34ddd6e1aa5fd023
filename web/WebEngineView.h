#ifndef WEBENGINEVIEW_H
#define WEBENGINEVIEW_H

#include <QList>
#include <QMap>
#include <QWebEngineView>

#include <functional>

class CommonPageWidget;
class QMenu;
class QTimer;
class WebLoadNotice;

// The web view of every web page: a Chinese, pruned context menu; a page's new tab or dialog
// becomes a new page of the container; a page whose renderer ended is reloaded; a page whose
// server cannot be reached, or does not answer within the request time limit, shows a Chinese
// failure page with a retry, under the page's last name; one the server says it does not have is
// named so, and one whose renderer kept ending says that it stopped. A page already shown stays
// when a navigation from it meets a silent server; a strip over the page tells that it loads, and
// a load still running at the whole-answer limit is stopped with what came kept.
class WebEngineView : public QWebEngineView
{
    Q_OBJECT
public:
    enum { MaxReloads = 3, ReloadWindowMs = 30000 };

    // A page that has not finished loading within this is stopped (an answer without end).
    static constexpr int DefaultPageTimeLimit = 120000;

    WebEngineView(QWidget *parent, CommonPageWidget *container);

    static int pageTimeLimit();
    // For tests; applies to the loads started afterwards.
    static void setPageTimeLimit(int ms);

    // The page container stands above the web views: the shell installs how a new window
    // becomes a page of a container (null when the container is gone or refuses).
    using NewPageRoad = std::function<QWebEngineView *(CommonPageWidget *container)>;
    static void setNewPageRoad(NewPageRoad road);

    // Hides the base's: the page's navigation actions are watched.
    void setPage(QWebEnginePage *page);
    void createWebActionTrigger(QWebEnginePage *page, QWebEnginePage::WebAction action);
    bool isWebActionEnabled(QWebEnginePage::WebAction webAction) const;
    int loadProgress() const { return m_loadProgress; }
    int reloadsAfterRendererEnd() const { return m_reloads.size(); }
    // Runs while a load has not committed a page; at its end the load is given up.
    QTimer *loadTimer() const { return m_loadTimer; }
    // Runs while a web address loads; at its end the load is stopped.
    QTimer *pageTimer() const { return m_pageTimer; }
    WebLoadNotice *loadNotice() const { return m_notice; }
    static void set_tr_map(QMap<QString, QString> &map);
    // Takes page source and link saving out of a standard menu and gives the rest Chinese texts.
    static void pruneAndTranslate(QMenu *menu, QWebEnginePage *page);
    // The address whose load failed while its failure page is shown, else empty.
    QUrl failedUrl() const { return m_failedUrl; }
    enum class Failure { Unreachable, NotFound, NoAnswer, Stopped };
    static QString failurePageHtml(const QString &title,
                                   const QUrl &failed,
                                   Failure failure = Failure::Unreachable);
    // False for no title and for the address standing in for one (a page without <title>, a
    // failed page named after its host, a page on its way).
    static bool isPageTitle(const QString &title, const QUrl &url);

signals:
    void webActionEnabledChanged(QWebEnginePage::WebAction webAction, bool enabled);
    void activeMQUrlaCheck(QUrl url, QWebEnginePage *page);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    void onRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status);
    void watchLoads(QWebEnginePage *page);
    void onLoadFinished(QWebEnginePage *page, bool ok);
    // The engine does not tell a missing page from a lost server: the address is asked once
    // more, for its status only, before the failure page is shown.
    void showFailurePage(QWebEnginePage *page, const QUrl &failed);
    void showOwnFailure(QWebEnginePage *page, const QUrl &failed, Failure failure);
    void onLoadTimeout();
    void onPageTimeLimit();
    // Nothing of the load came: a page already shown stays and says so, else the failure page.
    void giveUpUnanswered(QWebEnginePage *page);
    void placeNotice();

    int m_loadProgress = 0;
    // Only handed to the road, never used here.
    CommonPageWidget *m_container = nullptr;
    QList<qint64> m_reloads;
    QUrl m_failedUrl;
    QString m_goodTitle;
    bool m_failurePageShown = false;
    QString m_shownAtStart;
    // Counts the loads started, so that a late status answer is dropped.
    int m_loadGeneration = 0;
    QTimer *m_loadTimer = nullptr;
    QTimer *m_pageTimer = nullptr;
    WebLoadNotice *m_notice = nullptr;
    // The load was ended here; its end shows no failure and keeps the notice.
    bool m_endedHere = false;
    // A web page was shown when the load began.
    bool m_pageShownAtStart = false;
    QUrl m_loading;
    // The page stopped with its renderer: the load that ended with it shows no other failure.
    bool m_stopped = false;
};

#endif // WEBENGINEVIEW_H
