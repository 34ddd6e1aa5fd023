/*
 * Turns the store's signal-driven opening into a blocking call, and replaces Qt's message handler
 * for the whole process with one that drops debug messages.
 */
#include "OrderStoreBench.h"

#include "trade/data/TransactionAcess.h"

#include <QEventLoop>
#include <QString>

#include <cstdio>

namespace {

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

void OrderStoreBench::quietDebugLog()
{
    qInstallMessageHandler(quiet);
}

void OrderStoreBench::openOrderStore(const std::string &path)
{
    TransactionAcess *access = TransactionAcess::getInstance();
    QEventLoop ready;
    // Connected before setDB starts the opening, so that storeReady finds the loop to quit.
    QObject::connect(access, &TransactionAcess::storeReady, &ready, &QEventLoop::quit);
    access->setDB(QString::fromStdString(path));
    ready.exec();
}
