#ifndef TRANSRESULTUPLOADFILE_H
#define TRANSRESULTUPLOADFILE_H

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QVector>

// One spreadsheet import as the server reports it.
struct transResultUploadFile
{
    QString fileId;
    QString fileName;
    QString dealStatus; // "10" waiting, "20" processing, "30" finished, "40" failed
    QString fileUrl;
    int totalCount = -1;
    int successCount = -1;
    int failCount = -1;
    QString failMsg;
    QString createtime;

    // Texts that are missing or not strings read empty; counts missing read -1, and 0 when
    // they are no number.
    static transResultUploadFile fromJson(const QJsonObject &object);
};

Q_DECLARE_METATYPE(transResultUploadFile)
Q_DECLARE_METATYPE(QVector<transResultUploadFile>)

#endif // TRANSRESULTUPLOADFILE_H
