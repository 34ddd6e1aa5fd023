/*
 * Starts the courier program with a crash record and looks after two small files, the saved
 * account name and the lock file. A record travels in two halves: programArguments builds the
 * command line with the cookies blanked, and handoverRecord encodes the cookies and proxy login
 * for standard input. startUpLoadExeWith joins both for a direct start, while
 * StartUp::prepareCrashRecord passes the same halves on for use in the signal handler. A change to
 * either half therefore affects both routes.
 */
#include "CrashInfoHandler.h"

#include "CrashHandover.h"
#include "CrashPaths.h"
#include "CrashRules.h"
#include "app/CommonData.h"
#include "platform/DesktopMask.h"
#include "platform/DetachedLauncher.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QProcess>
#include <QSettings>

CrashInfoHandler *CrashInfoHandler::instance = nullptr;
QMutex CrashInfoHandler::instance_mutex;

namespace {

// Position of the first cookie in record.fields(). With four cookies, positions 3 to 6 are
// blanked, so this must follow the order of that list.
const int kFirstCookie = 3;

QString accountFile()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/Account.ini");
}

} // namespace

CrashInfoHandler *CrashInfoHandler::getInstance()
{
    if (!instance) {
        QMutexLocker locker(&instance_mutex);
        if (!instance)
            instance = new CrashInfoHandler;
    }
    return instance;
}

void CrashInfoHandler::upLoadCrash(const crashInfoStr &record)
{
    // Text that is not a number converts to 0 and falls to the default, so nothing is started. The
    // three known kinds all end in startUpLoadExe.
    switch (record.type.toInt()) {
    case 1:
        upLoadCrashInfo(record);
        break;
    case 2:
        CrashCourier(record);
        break;
    case 3:
        reUpLoadCrash(record);
        break;
    default:
        break;
    }
}

// Kinds "1" and "2": CrashCourier applies the same-day and same-module rules when it starts.
void CrashInfoHandler::upLoadCrashInfo(const crashInfoStr &record)
{
    startUpLoadExe(record);
}

void CrashInfoHandler::CrashCourier(const crashInfoStr &record)
{
    startUpLoadExe(record);
}

void CrashInfoHandler::reUpLoadCrash(const crashInfoStr &record)
{
    startUpLoadExe(record);
}

QString CrashInfoHandler::crashProgramPath() const
{
    // A path set in m_program takes precedence over the CrashCourier path from DetachedLauncher.
    return m_program.isEmpty() ? DetachedLauncher::besideUs(QStringLiteral("CrashCourier"))
                               : m_program;
}

QStringList CrashInfoHandler::programArguments(const crashInfoStr &record)
{
    QStringList arguments = record.fields();
    for (int i = 0; i < arguments.size(); ++i) {
        const bool cookie = i >= kFirstCookie && i < kFirstCookie + CrashHandover::cookieCount;
        // An empty field also becomes one blank, so the number and positions of the arguments stay
        // the same. For example, "1" at position 0 stays, "" at position 2 becomes " ", and a
        // cookie at position 4 becomes " " whether or not it was filled.
        if (cookie || arguments.at(i).isEmpty())
            arguments[i] = QStringLiteral(" ");
    }
    return arguments;
}

QByteArray CrashInfoHandler::handoverRecord(const crashInfoStr &record)
{
    // The merchant's HTTP proxy is the application proxy, with its user name and password; the
    // courier's environment names its address only.
    const QNetworkProxy inForce = QNetworkProxy::applicationProxy();
    CrashHandover::ProxyLogin proxy;
    // For other proxy types given stays false, and encode leaves out the proxy lines.
    if (inForce.type() == QNetworkProxy::HttpProxy) {
        proxy.given = true;
        proxy.user = inForce.user();
        proxy.password = inForce.password();
    }
    // decode gives the values back in this order, kvrTGC first and nick fourth.
    return CrashHandover::encode(
        {record.kvrTGC, record.kvrAuthId, record.idsLoginUserIdLastTime, record.nick}, proxy);
}

void CrashInfoHandler::startUpLoadExe(const crashInfoStr &record)
{
    startUpLoadExeWith(crashProgramPath(), record);
}

bool CrashInfoHandler::startUpLoadExeWith(const QString &program, const crashInfoStr &record)
{
    // The cookie fields are blanks here; their values go on the program's standard input.
    const QStringList arguments = programArguments(record);
    // The list logged here already has its cookie positions blanked.
    qDebug() << "startUpLoadExe arguList=" << arguments;
    qDebug() << "dir.path=" << QFileInfo(program).absolutePath();
    qDebug() << "strPath=" << program << arguments;
    // Stored before the checks, so they describe the last attempt even when it failed.
    m_lastProgram = program;
    m_lastArguments = arguments;

    bool started = false;
    QString error;
    const QFileInfo info(program);
    // Checked before the handover file is written, so no cookies go to disk for a program that
    // cannot be started.
    if (!info.exists() || !info.isExecutable()) {
        error = QStringLiteral("program not found");
    } else {
        const QString handover = CrashHandover::writeFile(handoverRecord(record), &error);
        DesktopMask::Channels channels;
        // If the file could not be written, the program is still started, with empty input. The
        // log line below can then show success together with an error text.
        channels.input = handover.isEmpty() ? QProcess::nullDevice() : handover;
        channels.output = QProcess::nullDevice();
        channels.error = QProcess::nullDevice();
        // The handover file is removed after this call whatever it returns, so a failed start
        // leaves no cookies behind.
        started = DesktopMask::startDetached(program, arguments, QString(), nullptr, channels);
        // The started program holds the file open; its name is no longer needed.
        if (!handover.isEmpty())
            QFile::remove(handover);
    }
    qDebug() << "start process succ=" << (started ? "true" : "false") << error;
    return started;
}

bool CrashInfoHandler::isSameDayCrash()
{
    return CrashRules::isSameDayCrash();
}

bool CrashInfoHandler::isSameCrashModule()
{
    return CrashRules::isSameCrashModule();
}

void CrashInfoHandler::recordAccountName()
{
    // Starting from no file means the new one holds the account key alone.
    QFile::remove(accountFile());
    QDir().mkpath(CrashPaths::tmpIniDir());
    // The value is written out at the latest when this object is destroyed on return.
    // showWorkbench then calls prepareCrashRecord, which reads the name back through
    // getAccountName.
    QSettings settings(accountFile(), QSettings::IniFormat);
    settings.setIniCodec("utf-8");
    settings.setValue(QStringLiteral("account"), CommonData::getInstance()->getUserInfo().userName);
}

QString CrashInfoHandler::getAccountName()
{
    QSettings settings(accountFile(), QSettings::IniFormat);
    // Must match the codec in recordAccountName, or a name with non-ASCII characters would read
    // back garbled.
    settings.setIniCodec("utf-8");
    // Without the file or the key this is an empty string.
    const QString name = settings.value(QStringLiteral("account")).toString();
    qDebug() << "CrashInfoHandler::getAccountName accountName:" << name;
    return name;
}

QString CrashInfoHandler::lockFilePath()
{
    return CrashPaths::lockFile();
}

void CrashInfoHandler::createLockFile()
{
    QDir().mkpath(CrashPaths::lockDir());
    QFile file(lockFilePath());
    // Only the existence of the file counts, so one already there is left untouched.
    if (file.exists())
        return;
    // Opening for writing creates the empty file; nothing is put into it.
    file.open(QIODevice::ReadWrite);
    file.close();
}

void CrashInfoHandler::deleteLockFile()
{
    // A missing file is no problem, as the result is ignored. toraviMain calls this at start-up,
    // before it installs the crash handlers.
    QFile::remove(lockFilePath());
}

bool CrashInfoHandler::LockFileExist()
{
    return QFile::exists(lockFilePath());
}

void CrashInfoHandler::createDmpFile(crashInfoStr &record)
{
    Q_UNUSED(record)
}
