#include "CommonUtils.h"

#include "SavedFile.h"

#include "AppPaths.h"
#include "CommonData.h"
#include "CommonMethod.h"
#include "QThreadPoolManager.h"
#include "RequestRoad.h"
#include "ThradFunctionTask.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextCodec>
#include <QTime>
#include <QUuid>
#include <QWidget>

namespace {
const char kDownloadKey[] = "SystemSet/FileManager/DownloadDir";
const char kPersonKey[] = "SystemSet/FileManager/PersonDir";

QString readKey(const QString &file, const char *key)
{
    QVariant value;
    CommonMethod::getConfig(value, file, QLatin1String(key));
    return value.toString();
}
} // namespace

QString CommonUtils::pageInfoFile()
{
    const QString userDir = CommonData::getInstance()->getCurUserDir();
    // Without an account there is no folder to create; never a PageInfo at the file system root.
    if (!userDir.isEmpty())
        CommonMethod::getInstance()->createCustomPath({QStringLiteral("PageInfo")}, userDir);
    return userDir + QStringLiteral("/PageInfo/commoninfo.ini");
}

QString CommonUtils::defaultDownloadDir()
{
    return CommonData::getInstance()->getCurUserDir() + QStringLiteral("/PageInfo/DownloadFile");
}

QString CommonUtils::defaultPersonDir()
{
    return AppPaths::userDataBaseDir();
}

QString CommonUtils::getDownloadDirpath()
{
    const QString dir = readKey(pageInfoFile(), kDownloadKey);
    return dir.isEmpty() ? defaultDownloadDir() : dir;
}

bool CommonUtils::setDownloadDirParh(QString &dir)
{
    const QString file = pageInfoFile();
    if (dir.isEmpty())
        dir = defaultDownloadDir();
    return CommonMethod::setConfig(file, QLatin1String(kDownloadKey), dir) == QSettings::NoError;
}

QString CommonUtils::getPersonDirpath()
{
    const QString dir = readKey(pageInfoFile(), kPersonKey);
    return dir.isEmpty() ? defaultPersonDir() : dir;
}

bool CommonUtils::setPersonDirParh(QString &dir)
{
    const QString file = pageInfoFile();
    if (dir.isEmpty())
        dir = defaultPersonDir();
    return CommonMethod::setConfig(file, QLatin1String(kPersonKey), dir) == QSettings::NoError;
}

QString CommonUtils::replaceNoExistFileName(const QString &dir, const QString &fileName)
{
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot);
    const auto taken = [&](const QString &name) {
        return entries.contains(name, Qt::CaseSensitive)
            || QFileInfo::exists(dir + QLatin1Char('/') + name);
    };
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = fileName;
    // No upper bound: a name handed back is never one that exists.
    for (qulonglong n = 1; taken(candidate); ++n)
        candidate = QStringLiteral("%1(%2)%3").arg(base, QString::number(n), suffix);
    return dir + QLatin1Char('/') + candidate;
}

void CommonUtils::downloadMinFile(const QString &filePath,
                                  const QString &url,
                                  DownloadDone done,
                                  SaveFailed saveFailed)
{
    auto *task = new ThradFunctionTask;
    task->function = [filePath, url, done, saveFailed]() -> QVariant {
        return downloadFunction(filePath, url, done, saveFailed);
    };
    QThreadPoolManager::getInstance()->AddTask(task);
}

bool downloadFunction(const QString &filePath,
                      const QString &url,
                      const CommonUtils::DownloadDone &done,
                      const CommonUtils::SaveFailed &saveFailed)
{
    const auto report = [&done](const QString &path) {
        if (done)
            done(path);
    };
    if (url.isEmpty()) {
        report(QString());
        return false;
    }
    RequestRoad *road = RequestRoad::current();
    if (!road) {
        qWarning() << "downloadFunction: no HTTP client yet";
        report(QString());
        return false;
    }
    QByteArray errorBody;
    const QByteArray body = road->fetch(url, errorBody);
    // A failed download leaves the file as it was.
    if (body.isEmpty()) {
        report(QString());
        return false;
    }
    QString error;
    const SavedFile::Outcome outcome
        = SavedFile::save(filePath, body, SavedFile::Place::ProgramData, &error);
    if (outcome != SavedFile::Outcome::Saved) {
        qDebug() << "downloadFunction write filePath error = " << error;
        if (saveFailed)
            saveFailed(SavedFile::failureText(outcome));
        report(QString());
        return false;
    }
    report(filePath);
    return true;
}

QString CommonUtils::byteFotmatString(unsigned long long bytes)
{
    const double count = static_cast<double>(bytes);
    QString unitTemplate;
    double value = count;
    if (bytes > 1073741824ULL) {
        unitTemplate = QStringLiteral("%1GB");
        value = count / 1024 / 1024 / 1024;
    } else if (bytes > 1048576ULL) {
        unitTemplate = QStringLiteral("%1MB");
        value = count / 1024 / 1024;
    } else if (bytes > 1024ULL) {
        unitTemplate = QStringLiteral("%1KB");
        value = count / 1024;
    } else {
        unitTemplate = QStringLiteral("%1B");
    }
    return unitTemplate.arg(value, 6, 'f', 1, QLatin1Char(' '));
}

QPixmap CommonUtils::getRoundImage(const QPixmap &picture, const QPixmap &mask, QSize size)
{
    QPixmap shape = mask;
    if (size != QSize(0, 0))
        shape = mask.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        size = mask.size();

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, shape);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawPixmap(0, 0, picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.end();
    return QPixmap::fromImage(image);
}

void CommonUtils::sleep(int milliseconds)
{
    const QTime end = QTime::currentTime().addMSecs(milliseconds);
    while (QTime::currentTime() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

QString CommonUtils::getUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString CommonUtils::readFileAllData(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    return QString::fromUtf8(data.constData());
}

void CommonUtils::usesWidgetRectLayout(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets)
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

QString CommonUtils::getFileMD5(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex().toUpper());
}

QString CommonUtils::getTempPath()
{
    return QDir::tempPath();
}

QString CommonUtils::strToUtf8Unicode(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return QTextCodec::codecForName("UTF-8")->toUnicode(utf8.constData());
}

void CommonUtils::createDirectory(const QString &path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList levels = normalised.split(QLatin1Char('/'));
    QString built;
    for (int i = 0; i < levels.size(); ++i) {
        built += (i == 0 ? QString() : QStringLiteral("/")) + levels.at(i);
        if (built.isEmpty())
            continue;
        if (QDir(built).exists())
            continue;
        if (!QDir().mkpath(built))
            return;
    }
}
