#include "ReplyShape.h"

#include <QString>

#include <cmath>

namespace {
bool numberIn(const QJsonValue &value, double max, bool whole, bool emptyAllowed)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return emptyAllowed;
        bool ok = false;
        number = text.toDouble(&ok);
        if (!ok)
            return false;
    } else {
        return false;
    }
    if (!std::isfinite(number) || number < 0 || number > max)
        return false;
    return !whole || std::floor(number) == number;
}
} // namespace

bool ReplyShape::isCode(const QJsonValue &value, bool numberAllowed)
{
    if (value.isString())
        return !value.toString().trimmed().isEmpty();
    if (!numberAllowed || !value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::floor(number) == number;
}

bool ReplyShape::isTextOrAbsent(const QJsonValue &value)
{
    return isAbsent(value) || value.isString();
}

bool ReplyShape::isScalarOrAbsent(const QJsonValue &value)
{
    return isAbsent(value) || value.isString() || value.isDouble();
}

bool ReplyShape::isNumberOrAbsent(const QJsonValue &value, double max, bool whole)
{
    return isAbsent(value) || numberIn(value, max, whole, true);
}

bool ReplyShape::isCount(const QJsonValue &value, double max)
{
    return numberIn(value, max, true, false);
}
