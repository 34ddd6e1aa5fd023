#ifndef JSONPRIVATE_H
#define JSONPRIVATE_H

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

class JsonPrivate
{
public:
    QJsonValue getValue(const QString &path, const QJsonObject &fromNode) const;
    void setValue(QJsonObject &parent, const QString &path, const QJsonValue &value);

    QJsonObject root;
};

#endif // JSONPRIVATE_H
