#ifndef COURIER_APPCRASHMSGUPLOAD_H
#define COURIER_APPCRASHMSGUPLOAD_H

#include "CrashInfoStruct.h"

#include <QEventLoop>
#include <QObject>

namespace courier {

class HttpUploadManager;

// Turns crash records into uploads, keeps failures and successes in three INI files and sends
// earlier failures again. It reports the end of its work with done(); the program then exits.
class appCrashMsgUpload : public QObject
{
    Q_OBJECT
public:
    explicit appCrashMsgUpload(QObject *parent = nullptr);

    void upLoadCrashBeforInfo(const CrashInfoStruct &record);
    void upLoadCrashAfterInfo(const CrashInfoStruct &record);
    // Runs to its end before it returns, then emits done().
    void reUploadCrashInfoFile(const CrashInfoStruct &record);
    void upLoadSingleRecord(const CrashInfoStruct &record);

    // Packs today's logs and the record's report into a zip; filePath becomes the zip.
    void upLoadCrashAfterInfoPrivate(CrashInfoStruct &record);

    void saveCrashBeforInfo();
    void saveCrashAfterInfo(const QString &path);
    void saveCrashFileUploadSucc(const QString &path);
    void deleteZipFile();
    void reCrashCourierP(const CrashInfoStruct &record);
    void reuploadCrashInfoP(const CrashInfoStruct &record);

    QString reportUrl() const { return m_reportUrl; }
    QString reportFileUrl() const { return m_reportFileUrl; }
    HttpUploadManager *uploader() const { return m_uploader; }

    static QString crashInfoFile();
    static QString crashFileFailFile();
    static QString uploadSuccFile();
    // Only regular "*.zip" files directly inside CrashFile are ever sent or deleted.
    static bool isOwnZip(const QString &path);

signals:
    void done();

public slots:
    void onUploadError(QString fileName);
    void onUploadFinished(QString fileName, QByteArray result);

private:
    HttpUploadManager *m_uploader;
    QString m_reportUrl;
    QString m_reportFileUrl;
    QEventLoop m_waitLoop;
    CrashInfoStruct m_current;
};

} // namespace courier

#endif // COURIER_APPCRASHMSGUPLOAD_H
