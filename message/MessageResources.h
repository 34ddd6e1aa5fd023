#ifndef MESSAGERESOURCES_H
#define MESSAGERESOURCES_H

// The message center's pictures and style sheets live in resource files of the static core
// library; the linker keeps them only when asked, so every message window asks first.
class MessageResources
{
public:
    static void ensureLoaded();
};

#endif // MESSAGERESOURCES_H
