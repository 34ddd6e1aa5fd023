#ifndef JSON_H
#define JSON_H

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <memory>

class JsonPrivate;

// One JSON object, read and written by dotted paths such as "vm_responseContent.vm_body".
class Json
{
public:
    explicit Json(const QString &jsonOrFilePath = QStringLiteral("{}"), bool fromFile = false);
    ~Json();
    Json(const Json &) = delete;
    Json &operator=(const Json &) = delete;

    QJsonValue getJsonValue(const QString &path, const QJsonObject &fromNode = QJsonObject()) const;
    int getInt(const QString &path, int def = 0, const QJsonObject &fromNode = QJsonObject()) const;
    bool getBool(const QString &path,
                 bool def = false,
                 const QJsonObject &fromNode = QJsonObject()) const;
    double getDouble(const QString &path,
                     double def = 0.0,
                     const QJsonObject &fromNode = QJsonObject()) const;
    QString getString(const QString &path,
                      const QString &def = QString(),
                      const QJsonObject &fromNode = QJsonObject()) const;
    QStringList getStringList(const QString &path,
                              const QJsonObject &fromNode = QJsonObject()) const;
    QJsonArray getJsonArray(const QString &path, const QJsonObject &fromNode = QJsonObject()) const;
    QJsonObject getJsonObject(const QString &path,
                              const QJsonObject &fromNode = QJsonObject()) const;

    void set(const QString &path, const QJsonValue &value);
    void set(const QString &path, const QStringList &strings);

    // False when the file could not be written whole; the old file then stays.
    bool save(const QString &path, QJsonDocument::JsonFormat format = QJsonDocument::Indented);
    QString toString(QJsonDocument::JsonFormat format = QJsonDocument::Indented) const;

private:
    std::unique_ptr<JsonPrivate> d;
};

#endif // JSON_H
