#ifndef APPWEBTAB_H
#define APPWEBTAB_H

#include <QString>

// The app center opens server addresses in web tabs; only web addresses get one.
namespace AppWebTab {

bool isWebAddress(const QString &url);
// Opens url in a new web tab; false (and nothing opened) for anything but http(s).
bool open(const QString &url);

} // namespace AppWebTab

#endif // APPWEBTAB_H
