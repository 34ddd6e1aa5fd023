#ifndef SUPPLYCATEGORYFETCH_H
#define SUPPLYCATEGORYFETCH_H

#include <functional>

class QObject;

// The start-up fetches the platform's supply categories only for some merchant types (an LP
// merchant's store holds none); a window that offers them asks for them itself.
namespace SupplyCategoryFetch {

// When the store holds no first-level supply category, asks the server for them and calls
// onStored on context's thread once they are stored, for as long as context lives. False when
// the store already holds some (nothing is asked).
bool askWhenEmpty(QObject *context, std::function<void()> onStored);

} // namespace SupplyCategoryFetch

#endif // SUPPLYCATEGORYFETCH_H
