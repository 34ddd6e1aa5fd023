#ifndef LEGACYLOGINRESOURCES_H
#define LEGACYLOGINRESOURCES_H

// The pictures of the other front end's login widgets: their own resource file and those of the
// main login and settings pictures they share. The core library is static, so the linker keeps a
// resource file only when someone asks for it; every widget here does before it loads one.
class LegacyLoginResources
{
public:
    static void ensureLoaded();
};

#endif // LEGACYLOGINRESOURCES_H
