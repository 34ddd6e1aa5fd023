#ifndef FRAMERESOURCES_H
#define FRAMERESOURCES_H

// The pictures of the main window's tab strip and menu strip.
class FrameResources
{
public:
    static void ensureLoaded();
};

#endif // FRAMERESOURCES_H
