#ifndef EDITORRESOURCES_H
#define EDITORRESOURCES_H

// The detail editor's pictures and style sheets live in resource files of the static core
// library; every page, tile and picker pulls them in before it names one, so a page built
// outside the goods manager shows them too.
namespace EditorResources {
void ensureLoaded();
}

#endif // EDITORRESOURCES_H
