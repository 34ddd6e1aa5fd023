/*
 * Builds an import record from a JSON object key by key, through two readers that replace missing
 * or mistyped values with defaults instead of failing.
 */
#include "transResultUploadFile.h"

namespace {
QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

int count(const QJsonObject &object, const char *key)
{
    // An absent key yields Undefined and so -1, while an explicit null or the string "12" is
    // present but no number and gives 0.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return -1;
    return value.isDouble() ? value.toInt() : 0;
}
} // namespace

transResultUploadFile transResultUploadFile::fromJson(const QJsonObject &object)
{
    transResultUploadFile file;
    file.fileId = text(object, "fileId");
    file.fileName = text(object, "fileName");
    file.dealStatus = text(object, "dealStatus");
    file.fileUrl = text(object, "fileUrl");
    file.totalCount = count(object, "totalCount");
    file.successCount = count(object, "successCount");
    file.failCount = count(object, "failCount");
    file.failMsg = text(object, "failMsg");
    file.createtime = text(object, "createtime");
    return file;
}
