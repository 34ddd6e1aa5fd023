#include "LogFileWatch.h"

#include "TestSupport.h"
#include "app/LogManage.h"
#include "app/logWriteImpl.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace {
QString readFrom(qint64 start)
{
    QFile file(logWriteImpl::getCurFilename());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(start))
        return QString();
    return QString::fromUtf8(file.readAll());
}
} // namespace

LogFileWatch::LogFileWatch()
    : m_start(QFileInfo(logWriteImpl::getCurFilename()).size())
{
    m_previous = qInstallMessageHandler(myMessageOutput);
}

LogFileWatch::~LogFileWatch()
{
    qInstallMessageHandler(m_previous);
}

QString LogFileWatch::written() const
{
    // The log thread writes lines in their order: once a last one is in, all before it are.
    const QString marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qDebug().noquote() << "log watch" << marker;
    TestSupport::waitUntil([&] { return readFrom(m_start).contains(marker); }, 10000);
    return readFrom(m_start);
}
