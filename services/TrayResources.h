#ifndef TRAYRESOURCES_H
#define TRAYRESOURCES_H

// The tray and window icons live in a resource file of the static core library; the linker
// keeps it only when someone asks for it, so every user of the icons does first.
class TrayResources
{
public:
    static void ensureLoaded();
};

#endif // TRAYRESOURCES_H
