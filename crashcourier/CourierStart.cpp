#include "CourierStart.h"

#include "CourierProxy.h"
#include "CrashReportWait.h"
#include "FileOperation.h"
#include "appCrashMsgUpload.h"
#include "telemetry/CrashHandover.h"
#include "telemetry/CrashPaths.h"
#include "telemetry/CrashRules.h"
#include "telemetry/crashInfoUpload.h"

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QLockFile>

namespace courier {

namespace {

QString blankIfEmpty(const QString &value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

} // namespace

QString CourierStart::lockFilePath()
{
    return CrashPaths::tmpIniDir() + QStringLiteral("/CrashCourier.lock");
}

QStringList CourierStart::cookieValues(const QStringList &arguments, const QByteArray &handover)
{
    QStringList values = arguments.mid(3, 4);
    QStringList handed;
    if (CrashHandover::decode(handover, &handed)) {
        values.clear();
        for (const QString &value : qAsConst(handed))
            values.append(blankIfEmpty(value));
    }
    return values;
}

CrashInfoStruct CourierStart::buildRecord(const QStringList &arguments,
                                          const QStringList &cookies,
                                          const QDateTime &startTime,
                                          const FileOperation &files)
{
    CrashInfoStruct record;
    record.type = arguments.at(0);
    const int type = record.type.toInt();
    const QString root = files.getBaseUrl();
    if (type == 1)
        record.url = root + QStringLiteral("zorpweb/contract/crash/report.action");
    else if (type == 2)
        record.url = root + QStringLiteral("zorpweb/contract/crash/reportFile.action");

    const QString sn = files.getSN();
    if (type == 1) {
        record.serialName = QStringLiteral("Account:") + arguments.at(10) + QStringLiteral("__")
            + QStringLiteral("QQ:") + arguments.at(8) + QStringLiteral("__")
            + QStringLiteral("Phone:") + arguments.at(9) + QStringLiteral("__")
            + QStringLiteral("Sn:") + sn;
    } else {
        record.serialName = sn;
    }
    record.errorCode = QStringLiteral("0x4");
    record.filePath = arguments.at(2);
    record.appVersion = arguments.at(7);
    record.crashTime = startTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    record.mac = files.getMAC();
    record.systemName = files.getSystemName();
    record.systemId = files.getSystemID();
    record.cookies = files.getFormatCookie(cookies);
    return record;
}

void CourierStart::askContact(QStringList &arguments)
{
    crashInfoUpload dialog(nullptr, arguments.at(7).trimmed());
    if (dialog.exec() != QDialog::Accepted)
        return;
    UpLoadInfoStr info;
    dialog.getCrashInfo(info);
    arguments[8] = blankIfEmpty(info.qq);
    arguments[9] = blankIfEmpty(info.phone);
}

void CourierStart::run(const QStringList &givenArguments,
                       const QByteArray &handover,
                       bool withDialog)
{
    if (givenArguments.size() != argumentCount) {
        qDebug() << "CrashCourier exe para error";
        return;
    }
    QStringList arguments = givenArguments;
    const QStringList cookies = cookieValues(arguments, handover);
    // The merchant's proxy, its password with the cookies.
    QStringList handed;
    CrashHandover::ProxyLogin proxy;
    if (CrashHandover::decode(handover, &handed, &proxy))
        CourierProxy::setHanded(proxy);
    const QDateTime startTime = QDateTime::currentDateTime();

    FileOperation files;
    if (files.getBaseUrl().isEmpty()) {
        qDebug() << "---BaseUrl is null---";
        return;
    }
    const int type = arguments.at(0).toInt();
    if (type < 1 || type > 3) {
        qDebug() << "CrashCourier: unknown type, nothing sent";
        return;
    }

    // The crash handler hands every record over; the repeat rules are applied here.
    if (type == 1 && CrashRules::isSameDayCrash()) {
        qDebug() << "CrashCourier: a crash before login was reported today already";
        return;
    }
    if (type == 2 && CrashRules::isSameCrashModule()) {
        qDebug() << "CrashCourier: a repeated crash in the same module, nothing sent";
        return;
    }
    if (type == 1 && withDialog)
        askContact(arguments);

    CrashInfoStruct record = buildRecord(arguments, cookies, startTime, files);
    if (type == 2) {
        CrashReportWait wait(CrashPaths::reportDir());
        wait.wait(record, startTime);
        qDebug() << "exit loop";
    }

    QDir().mkpath(CrashPaths::tmpIniDir());
    QLockFile lock(lockFilePath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(lockWaitMs)) {
        qDebug() << "CrashCourier: another courier keeps the bookkeeping files, leaving";
        return;
    }

    appCrashMsgUpload worker;
    if (type == 3) {
        worker.reUploadCrashInfoFile(record);
        return;
    }
    QEventLoop loop;
    QObject::connect(
        &worker, &appCrashMsgUpload::done, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    if (type == 1)
        worker.upLoadCrashBeforInfo(record);
    else
        worker.upLoadCrashAfterInfo(record);
    loop.exec();
}

} // namespace courier
