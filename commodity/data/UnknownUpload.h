#ifndef UNKNOWNUPLOAD_H
#define UNKNOWNUPLOAD_H

#include <QMap>
#include <QString>

#include <functional>

class QObject;

// An upload whose answer never came and whose outcome the server could not tell afterwards is a
// state of the product in the store, whichever road sent it: the product keeps what was sent as
// its local edit (修改过, its pre-edit copy kept) and reads 上传结果未知 on its main row and on
// the children named, until 上传商品 or 更新勾选商品 settles it. Both uploads store it here.
namespace UnknownUpload {

// The upLoadFail of such a product or child: neither failed nor gone up.
inline constexpr int State = 5;

// Stores productCode as of unknown result. mainColumns: mainProductInfo column -> value sent,
// empty when the edit is in the store already; children: subCmCode -> childProductInfo column ->
// value sent (an empty map marks the child alone); children the store does not hold are left
// out. One transaction on the writer's thread; onStored(true) once it is committed, false when
// nothing could be stored, on context's thread and not at all once context is gone.
void store(const QString &productCode,
           const QMap<QString, QString> &mainColumns,
           const QMap<QString, QMap<QString, QString>> &children,
           const QString &reason,
           QObject *context = nullptr,
           std::function<void(bool stored)> onStored = {});

} // namespace UnknownUpload

#endif // UNKNOWNUPLOAD_H
