#ifndef TABLEOWNEVENTS_H
#define TABLEOWNEVENTS_H

class QAbstractItemView;
class QEvent;

// The kit tables' own handling of focus loss and hover: the selection is cleared when the table
// loses focus (a selection left behind reads as the row a later action will use), and an
// auto-hiding table shows its scroll bars only while the pointer is over it.
namespace TableOwnEvents {
// True when the event is consumed.
bool filter(QAbstractItemView *view, QEvent *event, bool autoHideScrollBar);
} // namespace TableOwnEvents

#endif // TABLEOWNEVENTS_H
