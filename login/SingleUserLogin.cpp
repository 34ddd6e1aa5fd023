#include "SingleUserLogin.h"

#include "DatabaseAccesss.h"
#include "app/MacSystemInfo.h"
#include "app/RtSystemInfo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QMutex>

#include <cstring>

std::atomic<SingleUserLogin *> SingleUserLogin::singleUserLogin {nullptr};
QMutex SingleUserLogin::acc_mutex;
const QString SingleUserLogin::shared_mem_key = QStringLiteral("login_control");

namespace {
const char kProgramName[] = "ToraviAssist";
}

SingleUserLogin *SingleUserLogin::instance()
{
    SingleUserLogin *guard = singleUserLogin.load(std::memory_order_acquire);
    if (!guard) {
        QMutexLocker locker(&acc_mutex);
        guard = singleUserLogin.load(std::memory_order_relaxed);
        if (!guard) {
            guard = new SingleUserLogin;
            singleUserLogin.store(guard, std::memory_order_release);
        }
    }
    return guard;
}

SingleUserLogin::SingleUserLogin()
    : shared_memory(shared_mem_key)
    , m_systemInfo(std::make_unique<MacSystemInfo>())
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(1000);
    connect(&m_retryTimer, &QTimer::timeout, this, &SingleUserLogin::createSharedMemory);
}

SingleUserLogin::~SingleUserLogin() = default;

bool SingleUserLogin::isUserLogin(int kind, QString value)
{
    QStringList record;
    DatabaseAccesss::instance()->get_userinfo(kind, value, record);
    if (record.size() < 2)
        return false;
    mac_text = record.at(1);
    return checkProcessExist(record.at(0).toInt(), QLatin1String(kProgramName));
}

bool SingleUserLogin::checkProcessExist(int pid, QString name)
{
    const QMap<int, QString> processes = m_systemInfo->getTargetProcessInfo(name);
    if (pid == int(QCoreApplication::applicationPid()))
        return false;
    return processes.contains(pid);
}

bool SingleUserLogin::check_machine()
{
    return RtSystemInfo::get_local_mac().contains(mac_text);
}

bool SingleUserLogin::createSingleUserControl(QString account)
{
    shared_text = account + QLatin1Char(';');
    initSharedMemKey();
    m_retries = 0;
    m_retryTimer.stop();
    return createSharedMemory();
}

void SingleUserLogin::initSharedMemKey()
{
    shared_memory.setKey(shared_mem_key);
    if (!shared_memory.isAttached())
        qDebug().noquote() << "memset: " << shared_memory.isAttached() << ", "
                           << shared_memory.errorString();
}

bool SingleUserLogin::createSharedMemory()
{
    if (shared_memory.isAttached())
        detach();
    QBuffer buffer;
    buffer.open(QBuffer::ReadWrite);
    QDataStream out(&buffer);
    out << shared_text;
    const int size = int(buffer.size());
    if (!shared_memory.create(size, QSharedMemory::ReadWrite)) {
        // Another copy may hold the segment for good (or a crashed one left it behind), so the
        // retries are bounded.
        if (m_retries < kMaxCreateRetries) {
            ++m_retries;
            m_retryTimer.start();
        } else {
            qDebug().noquote() << "SingleUserLogin::createSharedMemory, giving up: "
                               << shared_memory.errorString();
        }
        return false;
    }
    m_retries = 0;
    addContent(buffer, size);
    return true;
}

void SingleUserLogin::addContent(QBuffer &buffer, int count)
{
    shared_memory.lock();
    const QByteArray &data = buffer.data();
    const int size = qMin(qMin(count, int(data.size())), shared_memory.size());
    if (size > 0)
        std::memcpy(shared_memory.data(), data.constData(), size_t(size));
    shared_memory.unlock();
}

bool SingleUserLogin::readSharedMemory()
{
    if (!shared_memory.attach(QSharedMemory::ReadWrite)) {
        qDebug() << "Unable to attach to shared memory segment";
        return false;
    }
    shared_memory.lock();
    const QByteArray copy(static_cast<const char *>(shared_memory.constData()),
                          shared_memory.size());
    QDataStream in(copy);
    in >> shared_text;
    shared_memory.unlock();
    detach();
    return true;
}

void SingleUserLogin::detach()
{
    if (!shared_memory.detach())
        qDebug().noquote() << tr("Unable to detach from shared memory.");
}

QString SingleUserLogin::createSharedStr()
{
    return QString();
}
