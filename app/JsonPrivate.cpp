#include "JsonPrivate.h"

#include <QStringList>

QJsonValue JsonPrivate::getValue(const QString &path, const QJsonObject &fromNode) const
{
    QJsonObject node = fromNode.isEmpty() ? root : fromNode;
    const QStringList names = path.split(QLatin1Char('.'));
    for (int i = 0; i < names.size() - 1; ++i) {
        if (node.isEmpty())
            return QJsonValue();
        node = node.value(names.at(i)).toObject();
    }
    return node.value(names.last());
}

void JsonPrivate::setValue(QJsonObject &parent, const QString &path, const QJsonValue &value)
{
    const int dot = path.indexOf(QLatin1Char('.'));
    const QString key = path.left(dot < 0 ? path.size() : dot);
    const QString rest = dot <= 0 ? QString() : path.mid(dot + 1);

    if (rest.isEmpty()) {
        parent.insert(key, value);
        return;
    }
    QJsonObject child = parent.value(key).toObject();
    setValue(child, rest, value);
    parent.insert(key, child);
}
