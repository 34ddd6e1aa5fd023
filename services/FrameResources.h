#ifndef FRAMERESOURCES_H
#define FRAMERESOURCES_H

// The pictures of the main window's tab strip and menu strip, and the title buttons and frames
// of the smaller windows around it.
class FrameResources
{
public:
    static void ensureLoaded();
};

#endif // FRAMERESOURCES_H
