#include "Json.h"

#include "JsonPrivate.h"
#include "SavedFile.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

Json::Json(const QString &jsonOrFilePath, bool fromFile)
    : d(new JsonPrivate)
{
    QByteArray input("{}");
    if (fromFile) {
        QFile file(jsonOrFilePath);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            input = file.readAll();
        else
            qDebug() << QStringLiteral("Cannot open the file: %1").arg(jsonOrFilePath);
    } else {
        input = jsonOrFilePath.toUtf8();
    }

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input, &error);
    if (error.error != QJsonParseError::NoError)
        qDebug() << error.errorString() + QStringLiteral(", Offset: ")
                + QString::number(error.offset);
    d->root = document.object();
}

Json::~Json() = default;

QJsonValue Json::getJsonValue(const QString &path, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode);
}

int Json::getInt(const QString &path, int def, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toInt(def);
}

bool Json::getBool(const QString &path, bool def, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toBool(def);
}

double Json::getDouble(const QString &path, double def, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toDouble(def);
}

QString Json::getString(const QString &path, const QString &def, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toString(def);
}

QStringList Json::getStringList(const QString &path, const QJsonObject &fromNode) const
{
    QStringList strings;
    const QJsonArray array = getJsonArray(path, fromNode);
    for (const QJsonValue &value : array)
        strings.append(value.toString());
    return strings;
}

QJsonArray Json::getJsonArray(const QString &path, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toArray();
}

QJsonObject Json::getJsonObject(const QString &path, const QJsonObject &fromNode) const
{
    return d->getValue(path, fromNode).toObject();
}

void Json::set(const QString &path, const QJsonValue &value)
{
    d->setValue(d->root, path, value);
}

void Json::set(const QString &path, const QStringList &strings)
{
    set(path, QJsonValue(QJsonArray::fromStringList(strings)));
}

bool Json::save(const QString &path, QJsonDocument::JsonFormat format)
{
    return SavedFile::save(path, QJsonDocument(d->root).toJson(format))
        == SavedFile::Outcome::Saved;
}

QString Json::toString(QJsonDocument::JsonFormat format) const
{
    return QString::fromUtf8(QJsonDocument(d->root).toJson(format));
}
