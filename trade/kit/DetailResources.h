#ifndef DETAILRESOURCES_H
#define DETAILRESOURCES_H

// The order detail's pictures live in a resource file of the static core library; the first
// detail widget pulls them in (with the widget kit's, which hold the shared toast icons).
namespace DetailResources {
void ensureLoaded();
}

#endif // DETAILRESOURCES_H
