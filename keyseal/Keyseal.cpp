#include "Keyseal.h"

#include "KeysealImpl.h"
#include "formatKey.h"

Keyseal::Keyseal() = default;

QString Keyseal::getPublicEnStr(QString key, QString text)
{
    KeysealImpl impl(text, new formatKey(key));
    return impl.encodeKey();
}
