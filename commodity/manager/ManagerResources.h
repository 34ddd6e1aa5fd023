#ifndef MANAGERRESOURCES_H
#define MANAGERRESOURCES_H

// The commodity manager's pictures and style sheets live in a resource file of the static core
// library; the first manager widget pulls them in.
namespace ManagerResources {
void ensureLoaded();
}

#endif // MANAGERRESOURCES_H
