#ifndef COMMONPAGEWIDGET_H
#define COMMONPAGEWIDGET_H

#include "app/CommonMethod.h"

#include <QMap>
#include <QPair>
#include <QWebEnginePage>
#include <QWidget>

#include <functional>

class BtnIconStatus;
class CommonPageMenuBar;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class QWebChannel;
class QWebEngineView;
class TopMarginWidget;

// The body of the main window for every page but the home page: the native pages and up to 20
// web pages, newest first, under the first-level menu strip.
class CommonPageWidget : public QWidget
{
    Q_OBJECT
public:
    enum { MaxWebPages = 20 };

    explicit CommonPageWidget(QWidget *parent = nullptr);
    ~CommonPageWidget() override;
    // Whether the container still exists: web views hold a plain pointer to theirs.
    static bool isLive(const CommonPageWidget *container);

    int getWebViewCount() const;
    // Tabs and pages never drift apart: the message that refuses one more web page, or one more
    // tab beside openTabs tabs; empty while there is room.
    QString webPageRefusal() const;
    static QString tabRefusal(int openTabs);
    QString getIndexWebUrl(int index) const;
    bool setCurrentWidgetIndex(const QString &className);
    int getCurrentPageNameWidget(pageType type) const;
    int getWidgetIndex(QWidget *page) const;
    int getCurrentWidgetIndex() const;
    int addStackWidget(QWidget *page);
    int pageCount() const { return m_pages.size(); }
    QWidget *pageAt(int index) const { return m_pages.value(index); }
    QStackedWidget *stack() const { return m_stack; }
    CommonPageMenuBar *menuBar() const { return m_menuBar; }
    BtnIconStatus *shortcutButton() const { return m_shortcut; }
    QLabel *maskLabel() const { return m_mask; }
    // Whether a page at url may have the login cookies and the bridge.
    static bool isPlatformPage(const QUrl &url);
    // A page address as the log may show it: without query, fragment or user.
    static QString loggable(const QUrl &url);
    // Asked before a page's new window gets a page: the window that shows tabs must have room.
    void setNewWebGuard(std::function<bool()> guard) { m_newWebGuard = std::move(guard); }

public slots:
    QPair<int, QWidget *> addCommodityWidget();
    QPair<int, QWidget *> addTradeManagerWidget();
    QPair<int, QWidget *> addAppCenterWidget();
    QPair<int, QWidget *> addHisImportRecordWidget();
    QPair<int, QWidget *> addHisExportRecordWidget();
    QPair<int, QWidget *> addTmplateManagerWidget();
    QPair<int, QWidget *> addDownloadManagerWidget();
    QPair<int, QWebEngineView *> addWebWidget(QString url, bool bnewweb = false);
    void trigerAction(QWebEnginePage::WebAction action, int index = -1);
    // False when the page stays: it refused its close (an unsent edit the merchant uploads).
    bool removeWidgetIndex(int index);
    // Before the program ends or changes account: every page is asked as its tab's close asks
    // it, and false as soon as one stays.
    bool mayCloseEveryPage();
    void setCurrentWidgetIndex(int index);

signals:
    void signalCreatNewWeb(QWebEngineView *web);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onInitMenuData();
    void onShortMenuData();
    void onStackIndexChanged(int index);

private:
    // The page's own close: it may keep itself open.
    static bool pageAgreesToClose(QWidget *page);
    void initMenuBar();
    template<typename Page> QPair<int, QWidget *> openNative(pageType type);
    void insertPage(QWidget *page);
    QRect stripRect() const;
    bool pointerInStripMenu() const;
    static void guardBridge(QWebEnginePage *page, QWebChannel *channel, const QUrl &url);

    QVBoxLayout *m_layout = nullptr;
    TopMarginWidget *m_top = nullptr;
    QWidget *m_menuWidget = nullptr;
    BtnIconStatus *m_shortcut = nullptr;
    CommonPageMenuBar *m_menuBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<QWidget *> m_pages;
    QMap<int, QString> m_pageClasses;
    QLabel *m_mask = nullptr;
    std::function<bool()> m_newWebGuard;
};

#endif // COMMONPAGEWIDGET_H
