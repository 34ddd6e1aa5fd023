/*
 * Keeps one function pointer per service in file-level variables; the setters overwrite it and the
 * getters return it or call through it. Nothing is locked, so the hooks must be installed before
 * other code asks for them.
 */
#include "GoodsPageHooks.h"

namespace GoodsPageHooks {

namespace {
BatchOpener g_batchOpeners[BatchEditCount] = {};
ExportRequest g_exportRequest = nullptr;
DetailPaneFactory g_detailPaneFactory = nullptr;
ExchangeSource g_exchangeSource = nullptr;
} // namespace

void setBatchOpener(BatchEdit kind, BatchOpener opener)
{
    // BatchEditCount is the size of the array, not an edit, so it is refused like any other value
    // outside 0 to 8.
    if (kind >= 0 && kind < BatchEditCount)
        g_batchOpeners[kind] = opener;
}

BatchOpener batchOpener(BatchEdit kind)
{
    return kind >= 0 && kind < BatchEditCount ? g_batchOpeners[kind] : nullptr;
}

void setExportRequest(ExportRequest request)
{
    g_exportRequest = request;
}

ExportRequest exportRequest()
{
    return g_exportRequest;
}

void setDetailPaneFactory(DetailPaneFactory factory)
{
    g_detailPaneFactory = factory;
}

CMDetailPane *createDetailPane(QWidget *parent)
{
    return g_detailPaneFactory ? g_detailPaneFactory(parent) : nullptr;
}

void setExchangeSource(ExchangeSource source)
{
    g_exchangeSource = source;
}

CMExchangeService *exchangeService()
{
    return g_exchangeSource ? g_exchangeSource() : nullptr;
}

} // namespace GoodsPageHooks
