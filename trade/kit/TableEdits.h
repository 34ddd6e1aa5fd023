#ifndef TABLEEDITS_H
#define TABLEEDITS_H

class QAbstractItemView;

// What the runs, saves and checks of a window with an editable table do before they read it.
namespace TableEdits {

// Writes every editor still open in the view into its cell and closes it (persistent editors
// stay open). An editor whose focus went to one of its own parts (the express picker's drop
// button) never saw the focus leave, so nothing else would have written it.
void commitOpenEditors(QAbstractItemView *view);

} // namespace TableEdits

#endif // TABLEEDITS_H
