#ifndef CMUPLOADCHECK_H
#define CMUPLOADCHECK_H

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

class QObject;

// After an upload request got no answer, asks the server for the product's detail and tells
// whether it holds what was sent: the server may have applied a request whose answer was
// lost, so such a send is neither resent nor shown failed before it was asked. Both uploads
// (the detail editor's and the batch upload) check through it.
namespace CMUploadCheck {

enum Result { Applied = 0, NotApplied = 1, Unknown = 2 };

// The row text of a child, or a product, whose upload the server left unanswered and whose
// outcome it could not tell afterwards either.
QString unknownText();

// Child code -> Result, for every child of sent.
using Results = QMap<QString, int>;

// Compares each child of sent (upload keys, as a batch of child products carries them) with
// the children in the detail of productCode. onResult hears once, on the context's thread,
// and not at all once the context is gone.
void children(const QString &productCode,
              const QList<QMap<QString, QVariant>> &sent,
              QObject *context,
              std::function<void(const Results &)> onResult);

// Compares the main record sent (upload keys, as the batch update carries them) with the
// product's detail; onResult as above.
void product(const QMap<QString, QVariant> &sent,
             QObject *context,
             std::function<void(int result)> onResult);

} // namespace CMUploadCheck

#endif // CMUPLOADCHECK_H
