#ifndef CMUPLOADOPENER_H
#define CMUPLOADOPENER_H

#include <QList>

class QObject;
struct mainCommidityStr;

// Hands the goods manager the upload dialog.
namespace CMUploadOpener {
void install();
// "上传商品" for the ticked products; failed records go to the receiver's onItemsChanged.
void openUpload(QObject *receiver, const QList<mainCommidityStr> &items);
} // namespace CMUploadOpener

#endif // CMUPLOADOPENER_H
