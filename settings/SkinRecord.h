#ifndef SKINRECORD_H
#define SKINRECORD_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QString>

// Helpers around the shared skin record that the skin service's parts share.
namespace SkinRecord {
// The record of type, code, the three colours and the sale theme: not a default, no pictures.
HomeFrameDataStr::skinColorStr sixValues(const QString &type,
                                         const QString &code,
                                         const QString &begin,
                                         const QString &end,
                                         const QString &single,
                                         const QString &saleThemeCode);
// The blue colour skin.
HomeFrameDataStr::skinColorStr defaultSkin();
// "#" and six hex digits: the colours go into style sheets, so nothing else may pass.
bool isColour(const QString &text);
// All three colours are colours.
bool isValid(const HomeFrameDataStr::skinColorStr &skin);
bool same(const HomeFrameDataStr::skinColorStr &a, const HomeFrameDataStr::skinColorStr &b);
bool isPictureSkin(const HomeFrameDataStr::skinColorStr &skin);
} // namespace SkinRecord

#endif // SKINRECORD_H
