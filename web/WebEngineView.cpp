#include "WebEngineView.h"


#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QDebug>
#include <QMenu>
#include <QMetaEnum>
#include <QTimer>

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
} // namespace

void WebEngineView::setNewPageRoad(NewPageRoad road)
{
    s_newPageRoad = std::move(road);
}

WebEngineView::WebEngineView(QWidget *parent, CommonPageWidget *container)
    : QWebEngineView(parent)
    , m_container(container)
{
    qRegisterMetaType<QWebEnginePage::WebAction>("QWebEnginePage::WebAction");
    connect(this, &QWebEngineView::loadProgress, this, [this](int progress) {
        m_loadProgress = progress;
    });
    connect(this,
            &QWebEngineView::renderProcessTerminated,
            this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRendererEnded(status);
            });
}

void WebEngineView::setPage(QWebEnginePage *page)
{
    for (QWebEnginePage::WebAction action : {QWebEnginePage::Forward,
                                             QWebEnginePage::Back,
                                             QWebEnginePage::Reload,
                                             QWebEnginePage::Stop})
        createWebActionTrigger(page, action);
    QWebEngineView::setPage(page);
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
    if (m_reloads.size() >= MaxReloads)
        return;
    m_reloads.append(now);
    QTimer::singleShot(0, this, [this] { reload(); });
}
