/*
 * Wires the shell's windows and services into hooks that the lower layers call without knowing the
 * shell. The trade manager gets three callbacks that build and drive the order detail pane, and
 * four function pointers that open delivery and print windows. Plugin requests and order queries
 * are forwarded to PluginSet, and a web page's wish for a new window is answered by the page
 * container. The hooks run later, when a feature calls them, so installing them opens no window.
 */
#include "FrameHooks.h"

#include "CommonPageWidget.h"
#include "FrameWindowOpeners.h"
#include "PluginSet.h"
#include "services/PluginOpener.h"
#include "services/WindowManager.h"
#include "trade/delivery/DeliverGoodsTipsWindow.h"
#include "trade/detail/TradeInfoWidget.h"
#include "trade/lp/LpDeliverGoodsTipsWindow.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/manager/BusinessManagerWidget.h"
#include "trade/manager/TradeManageWindow.h"
#include "trade/manager/TradeManagerOpeners.h"
#include "trade/print/TradePrintOrderTipsWindow.h"
#include "web/WebEngineView.h"

namespace {
// The trade manager page shows the order opened in its list in the order detail below it.
void installTradeDetailPane()
{
    // The hooks pass the pane as a plain QWidget, so the window that holds it needs no knowledge
    // of TradeInfoWidget; the two later hooks cast it back and do nothing for another type.
    TradeManageWindow::DetailPaneHooks hooks;
    hooks.create = [](QWidget *parent, BusinessManagerWidget *list) -> QWidget * {
        auto *pane = new TradeInfoWidget(parent);
        QObject::connect(list,
                         &BusinessManagerWidget::orderCodeTriggered,
                         pane,
                         &TradeInfoWidget::onProductCodeTriggered);
        // List and pane are wired both ways: the list tells the pane which order to show or
        // deliver, and the pane asks the list to scroll to an item.
        QObject::connect(
            list, &BusinessManagerWidget::signalDelivery, pane, &TradeInfoWidget::onDelivery);
        QObject::connect(pane,
                         &TradeInfoWidget::signalScrolltoItem,
                         list,
                         &BusinessManagerWidget::onScrolltoItem);
        // After the list is refilled, the pane keeps its order if the list still holds it;
        // otherwise it moves to the list's current order. With the pane as context the connection
        // ends with it, so the captured pointers are not used after its deletion.
        QObject::connect(list, &BusinessManagerWidget::ordersReplaced, pane, [list, pane] {
            if (!list->holdsOrder(pane->currentOrderCode()))
                pane->showListOrder(list->currentOrderCode());
        });
        return pane;
    };
    hooks.setSaveButton = [](QWidget *pane, QPushButton *save) {
        if (auto *detail = qobject_cast<TradeInfoWidget *>(pane))
            detail->setSaveBtn(save);
    };
    hooks.minimise = [](QWidget *pane) {
        if (auto *detail = qobject_cast<TradeInfoWidget *>(pane))
            detail->trigMinBtnClicked();
    };
    TradeManageWindow::setDetailPaneHooks(std::move(hooks));
}
} // namespace

namespace FrameHooks {

void install()
{
    FrameWindowOpeners::install();
    installTradeDetailPane();
    TradeManagerOpeners::instance().printOrders = &TradePrintOrderTipsWindow::openPrintWindow;
    TradeManagerOpeners::instance().deliverGoods = &DeliverGoodsTipsWindow::openDeliverWindow;
    TradeManagerOpeners::instance().lpDeliverGoods = &LpDeliverGoodsTipsWindow::openDeliverWindow;
    TradeManagerOpeners::instance().lpPrintOrders = &LpTradePrintOrderTipsWindow::openPrintWindow;
    // PluginSet is looked up inside each callback, at the time of the call, so installing the
    // hooks does not touch it.
    PluginOpener::install(
        [](const QString &title, const QString &url) {
            PluginSet::getInstance()->openUrl(title, url);
        },
        [](const QString &code, int type, QStringList &report, QObject *page) {
            return PluginSet::getInstance()->execPlugin(code, type, report, page);
        },
        [](const QString &id, int type) {
            return PluginSet::getInstance()->getPluginIconUrl(id, type);
        });
    PluginOpener::installOrders(
        [](const QString &category, int status, const QString &text) {
            return PluginSet::getInstance()->getOrderList(category, status, text);
        },
        [] { return PluginSet::getInstance()->orderIsReady(); },
        [] { return PluginSet::getInstance()->orderFailureText(); });
    WebEngineView::setNewPageRoad([](CommonPageWidget *container) -> QWebEngineView * {
        // The container may have gone since the page was made; a null answer then means that no
        // view is provided.
        if (!CommonPageWidget::isLive(container))
            return nullptr;
        return container->addWebWidget(QString(), true).second;
    });
}

} // namespace FrameHooks
