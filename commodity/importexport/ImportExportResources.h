#ifndef IMPORTEXPORTRESOURCES_H
#define IMPORTEXPORTRESOURCES_H

// The import and export windows' pictures and style sheets live in the static core library;
// each window pulls them in before it names one, so it shows them wherever it is opened from.
namespace ImportExportResources {
void ensureLoaded();
}

#endif // IMPORTEXPORTRESOURCES_H
