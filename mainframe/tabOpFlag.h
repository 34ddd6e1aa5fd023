#ifndef TABOPFLAG_H
#define TABOPFLAG_H

#include <QMetaType>

namespace HomeFrameDataStr {
// What the tab context menu asks for.
enum tabOpFlag { TabRefresh = 0, TabCopyUrl = 1, TabClose = 2 };
} // namespace HomeFrameDataStr

Q_DECLARE_METATYPE(HomeFrameDataStr::tabOpFlag)

#endif // TABOPFLAG_H
