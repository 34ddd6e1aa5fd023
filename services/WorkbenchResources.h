#ifndef WORKBENCHRESOURCES_H
#define WORKBENCHRESOURCES_H

// Pictures of the title-bar tools, the search box, the history pop-up and the home menu bar.
class WorkbenchResources
{
public:
    static void ensureLoaded();
};

#endif // WORKBENCHRESOURCES_H
