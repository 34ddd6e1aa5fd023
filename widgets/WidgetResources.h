#ifndef WIDGETRESOURCES_H
#define WIDGETRESOURCES_H

// The kit's pictures and style sheets live in a resource file of the static core library; the
// linker keeps it only when someone asks for it, so every kit window does before loading one.
class WidgetResources
{
public:
    static void ensureLoaded();
};

#endif // WIDGETRESOURCES_H
