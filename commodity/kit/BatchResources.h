#ifndef BATCHRESOURCES_H
#define BATCHRESOURCES_H

// The batch-edit dialogs' pictures and style sheets live in the static core library; this
// registers them once.
namespace BatchResources {
void ensureLoaded();
}

#endif // BATCHRESOURCES_H
