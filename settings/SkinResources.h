#ifndef SKINRESOURCES_H
#define SKINRESOURCES_H

// The pictures of the skin chooser, built into the core library.
namespace SkinResources {
void ensureLoaded();
}

#endif // SKINRESOURCES_H
