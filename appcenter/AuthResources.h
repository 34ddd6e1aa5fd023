#ifndef AUTHRESOURCES_H
#define AUTHRESOURCES_H

// The pictures, style sheet and agreement page of the app authorisation windows.
namespace AuthResources {
void ensureLoaded();
}

#endif // AUTHRESOURCES_H
