#include "ImportExportResources.h"

#include "commodity/kit/BatchResources.h"
#include "widgets/WidgetResources.h"

#include <QtGlobal>

// Outside the namespace: the macro declares the loader where it stands.
static void initImportExportResources()
{
    Q_INIT_RESOURCE(importexport);
}

void ImportExportResources::ensureLoaded()
{
    static const bool loaded = [] {
        initImportExportResources();
        // The drop-down arrows and the calendar icon are the batch dialogs'.
        BatchResources::ensureLoaded();
        WidgetResources::ensureLoaded();
        return true;
    }();
    Q_UNUSED(loaded)
}
