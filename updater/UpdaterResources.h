#ifndef UPDATER_UPDATERRESOURCES_H
#define UPDATER_UPDATERRESOURCES_H

namespace Updater {

// The updater's pictures live in its static library; this pulls them in and maps the Chinese
// UI fonts to the CJK font of this system.
void initResources();

} // namespace Updater

#endif // UPDATER_UPDATERRESOURCES_H
