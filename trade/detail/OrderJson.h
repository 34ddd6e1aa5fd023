#ifndef ORDERJSON_H
#define ORDERJSON_H

#include <QJsonObject>
#include <QString>

// Values of an order object are read as JSON strings: a missing key, a null or a number reads
// as empty text (the order server sends its values as texts).
namespace OrderJson {

inline QString text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

inline double number(const QJsonObject &object, const QString &key)
{
    return text(object, key).toDouble();
}

// "countMoney" comes as a number from some servers and as text from others; both read alike
// wherever the amount is shown.
inline double amount(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isDouble())
        return value.toDouble();
    return value.toString().toDouble();
}

} // namespace OrderJson

#endif // ORDERJSON_H
