/*
 * Makes broken copies of a good JSON reply by walking it recursively: keys, row counts and nesting
 * stay, only the leaf values change, and rowsChanged applies such a change to one list inside a
 * reply.
 */
#include "WrongShape.h"

#include <QJsonArray>

namespace {
QJsonValue changed(const QJsonValue &value, bool toNull)
{
    if (value.isObject()) {
        QJsonObject row = value.toObject();
        for (auto it = row.begin(); it != row.end(); ++it)
            it.value() = changed(it.value(), toNull);
        return row;
    }
    if (value.isArray()) {
        QJsonArray list = value.toArray();
        for (int i = 0; i < list.size(); ++i)
            list.replace(i, changed(list.at(i), toNull));
        return list;
    }
    if (toNull)
        return QJsonValue::Null;
    if (value.isString())
        return 12345;
    if (value.isDouble())
        return QStringLiteral("abc");
    // When swapping, booleans and nulls reach this line and stay as they are.
    return value;
}
} // namespace

QJsonObject WrongShape::swapped(const QJsonObject &row)
{
    return changed(row, false).toObject();
}

QJsonObject WrongShape::nulled(const QJsonObject &row)
{
    return changed(row, true).toObject();
}

QJsonObject WrongShape::rowsChanged(QJsonObject reply,
                                    const QString &listKey,
                                    const std::function<QJsonObject(const QJsonObject &)> &change)
{
    // A missing key gives an empty list here, and the insert below then adds that key to the
    // reply.
    QJsonArray rows = reply.value(listKey).toArray();
    for (int i = 0; i < rows.size(); ++i)
        rows.replace(i, change(rows.at(i).toObject()));
    reply.insert(listKey, rows);
    return reply;
}
