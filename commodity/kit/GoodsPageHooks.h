#ifndef GOODSPAGEHOOKS_H
#define GOODSPAGEHOOKS_H

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CMDetailPane;
class CMExchangeService;
class QObject;
class QWidget;
struct mainCommidityStr;

// The goods pages reach each other's dialogs and services through these openers, which each
// page installs at start-up (CMBatchOpeners, CMUploadOpener, ...), so that no page includes
// another. An opener not installed offers nothing.
namespace GoodsPageHooks {

// The eight batch edits and the upload of the goods manager's function bar.
enum BatchEdit {
    BatchTitle,
    BatchSellerCode,
    BatchPrice,
    BatchSellingPoint,
    BatchInventory,
    BatchShopCategory,
    BatchSaleStatus,
    BatchFreightTemplate,
    BatchUpload,
    BatchEditCount
};
// Opens the dialog of one batch edit for the given products; the dialog's
// sendUpdateDate(QList<mainCommidityStr>) goes to the receiver's onItemsChanged.
using BatchOpener = void (*)(QObject *receiver, const QList<mainCommidityStr> &items);
void setBatchOpener(BatchEdit kind, BatchOpener opener);
BatchOpener batchOpener(BatchEdit kind);

// The export service: an export request by conditions, or by product codes when the list
// is not empty.
using ExportRequest
    = void (*)(const QMap<QString, QString> &conditions, const QStringList &productCodes);
void setExportRequest(ExportRequest request);
ExportRequest exportRequest();

// The detail editor below the goods manager's list; null while none is installed (the manager
// then keeps a plain pane).
using DetailPaneFactory = CMDetailPane *(*)(QWidget *parent);
void setDetailPaneFactory(DetailPaneFactory factory);
CMDetailPane *createDetailPane(QWidget *parent);

// The import and export service, made on its first use; null while none is installed.
using ExchangeSource = CMExchangeService *(*)();
void setExchangeSource(ExchangeSource source);
CMExchangeService *exchangeService();

} // namespace GoodsPageHooks

#endif // GOODSPAGEHOOKS_H
