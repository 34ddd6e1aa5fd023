#include "TableEdits.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

namespace TableEdits {

void commitOpenEditors(QAbstractItemView *view)
{
    if (!view || !view->itemDelegate())
        return;
    // Editors are children of the viewport. The view's own slots find each editor's index and
    // delegate, and pass over any child that is not an editor of theirs.
    QAbstractItemDelegate *delegate = view->itemDelegate();
    const QList<QWidget *> children
        = view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        QPointer<QWidget> editor(child);
        emit delegate->commitData(editor);
        if (editor)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace TableEdits
