#ifndef PRINTRESOURCES_H
#define PRINTRESOURCES_H

// The waybill templates' pictures and built-in template file live in a resource file of the
// static core library; the template store and the template pages pull them in.
namespace PrintResources {
void ensureLoaded();
}

#endif // PRINTRESOURCES_H
