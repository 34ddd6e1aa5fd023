#include "CommonMethod.h"

#include "CommonData.h"
#include "net/NetWorkProc.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <atomic>

CommonMethod *CommonMethod::getInstance()
{
    static std::atomic<CommonMethod *> instance {nullptr};
    static QMutex mutex;
    CommonMethod *method = instance.load(std::memory_order_acquire);
    if (!method) {
        QMutexLocker locker(&mutex);
        method = instance.load(std::memory_order_relaxed);
        if (!method) {
            method = new CommonMethod;
            instance.store(method, std::memory_order_release);
        }
    }
    return method;
}

CommonMethod::CommonMethod()
    : m_net(NetWorkProc::instance())
{ }

QThread *CommonMethod::getLogicThread()
{
    static QThread *const thread = [] {
        auto *t = new QThread;
        t->setObjectName(QStringLiteral("logic"));
        return t;
    }();
    thread->start(QThread::InheritPriority);
    return thread;
}

QThread *CommonMethod::getDatabaseThread()
{
    static QThread *const thread = [] {
        auto *t = new QThread;
        t->setObjectName(QStringLiteral("database"));
        return t;
    }();
    thread->start(QThread::InheritPriority);
    return thread;
}

QSettings::Status CommonMethod::getConfig(QVariant &value,
                                          const QString &file,
                                          const QString &key,
                                          QSettings::Format format,
                                          const QString &defaultValue)
{
    QSettings settings(file, format);
    value = settings.value(key, defaultValue);
    return settings.status();
}

QSettings::Status CommonMethod::setConfig(const QString &file,
                                          const QString &key,
                                          const QString &value,
                                          QSettings::Format format)
{
    QSettings settings(file, format);
    settings.setValue(key, value);
    return settings.status();
}

QString CommonMethod::createCustomPath(const QStringList &names, const QString &base)
{
    return createCustomPathS(names, base);
}

QString CommonMethod::createCustomPathS(const QStringList &names, const QString &base)
{
    QString path = base.isEmpty() ? CommonData::getInstance()->getUserDataBasePath() : base;
    for (const QString &name : names) {
        path += QLatin1Char('/') + name;
        QDir().mkpath(path);
    }
    return path;
}

bool CommonMethod::copyFileS(const QString &targetDir,
                             const QString &sourceFile,
                             const QString &targetName)
{
    const QString target = targetDir + targetName;
    if (QFile::exists(target))
        return false;
    QDir().mkpath(targetDir);
    return QFile::copy(sourceFile, target);
}

bool CommonMethod::copyFile(const QString &targetDir,
                            const QString &sourceFile,
                            const QString &targetName)
{
    return copyFileS(targetDir, sourceFile, targetName);
}
