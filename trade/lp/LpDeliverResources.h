#ifndef LPDELIVERRESOURCES_H
#define LPDELIVERRESOURCES_H

// The LP delivery dialog's pictures live in resource files of the static core library; the
// first order table pulls them in (with the widget kit's and the order detail's, which hold
// the check boxes, question marks and the notice icon).
namespace LpDeliverResources {
void ensureLoaded();
}

#endif // LPDELIVERRESOURCES_H
