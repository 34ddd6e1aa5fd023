#include "ImageCompress.h"

#include "app/CommonData.h"
#include "widgets/Question.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

ImageCompress *ImageCompress::instance = nullptr;
QMutex ImageCompress::instance_mutex;

ImageCompress *ImageCompress::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance) {
            instance = new ImageCompress;
            instance->m_thread = new QThread;
            instance->m_thread->start(QThread::InheritPriority);
            instance->moveToThread(instance->m_thread);
            // The idle worker ends before the application object goes.
            qAddPostRoutine([] {
                instance->m_thread->quit();
                instance->m_thread->wait();
            });
        }
    }
    return instance;
}

QString ImageCompress::tooManyText(int count)
{
    return QStringLiteral(
               "每次可选择10张图片上传，已选择%1张，\n请修改选中图片数数量后，重新上传。")
        .arg(count);
}

QJsonObject ImageCompress::compressImage()
{
    const QStringList paths = m_picker
        ? m_picker()
        : FileDialogs::openFiles(
            nullptr, QStringLiteral("文件选择"), QStringLiteral("图片文件 (*.jpg *.jpeg *.png)"));
    if (paths.isEmpty())
        return QJsonObject();
    if (paths.size() > MaxPictures) {
        if (m_tooMany) {
            m_tooMany(tooManyText(paths.size()));
        } else {
            Question::Box notice(Question::YesDoes::Proceeds);
            notice.text = tooManyText(paths.size());
            notice.withNo = false;
            notice.fixedSize = QSize(330, 200);
            Question::ask(notice);
        }
        return QJsonObject();
    }
    return compressFiles(paths);
}

QByteArray ImageCompress::compressOne(const QString &path, const QString &scratch)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    // A folder of its own for every copy: a picked file is never written over, wherever it is.
    QTemporaryDir folder(scratch + QStringLiteral("/pick-XXXXXX"));
    if (!folder.isValid() || picture.isNull())
        return QByteArray();
    const QString copy = folder.filePath(QFileInfo(path).fileName());
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    qint64 size = QFileInfo(path).size();
    if (size <= TargetSize) {
        picture.save(copy, format.constData());
    } else {
        int quality = 100;
        while (size > TargetSize) {
            quality -= size > EightMiB ? 60 : (size > FiveMiB ? 30 : 5);
            // The encoder takes 0 to 100; the walk ends after a pass below that.
            picture.save(copy, format.constData(), qMax(0, quality));
            size = QFileInfo(copy).size();
            if (quality <= 0)
                break;
        }
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray base64 = file.readAll().toBase64();
    file.close();
    file.remove();
    return base64;
}

QJsonObject ImageCompress::compressFiles(const QStringList &paths)
{
    const QString scratch
        = CommonData::getInstance()->getCurUserDir() + QStringLiteral("/compress");
    QDir().mkpath(scratch);
    QJsonArray images;
    QJsonArray names;
    for (const QString &path : paths) {
        images.append(QString::fromLatin1(compressOne(path, scratch)));
        names.append(QFileInfo(path).fileName());
    }
    return QJsonObject {{QStringLiteral("origin"), QStringLiteral("pcHomepage")},
                        {QStringLiteral("version"), QStringLiteral("1.0.0")},
                        {QStringLiteral("msgType"), QStringLiteral("imageInfo")},
                        {QStringLiteral("msgContent"),
                         QJsonObject {{QStringLiteral("imageList"), images},
                                      {QStringLiteral("fileNameList"), names}}}};
}
