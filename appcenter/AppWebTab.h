#ifndef APPWEBTAB_H
#define APPWEBTAB_H

#include <QString>

// The app center opens server addresses in web tabs; only web addresses get one.
namespace AppWebTab {

bool isWebAddress(const QString &url);
// Opens url in a new web tab named name (the page's title when empty); false (and nothing
// opened) for anything but http(s).
bool open(const QString &url, const QString &name = QString());

} // namespace AppWebTab

#endif // APPWEBTAB_H
