#ifndef WEBRESOURCES_H
#define WEBRESOURCES_H

// The download pages' pictures live in resource files of the static core library; the linker
// keeps them only when asked, so every download widget asks first.
class WebResources
{
public:
    static void ensureLoaded();
};

#endif // WEBRESOURCES_H
