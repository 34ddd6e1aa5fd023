#include "EditorResources.h"

#include "commodity/kit/BatchResources.h"
#include "message/MessageResources.h"

#include <QtGlobal>

// Outside the namespace: the macro declares the loader where it stands.
static void initEditorResources()
{
    Q_INIT_RESOURCE(editor);
}

void EditorResources::ensureLoaded()
{
    static const bool loaded = [] {
        initEditorResources();
        // The pages also show the batch dialogs' calendar icon and line-edit sheet, and the
        // message center's check boxes.
        BatchResources::ensureLoaded();
        MessageResources::ensureLoaded();
        return true;
    }();
    Q_UNUSED(loaded)
}
