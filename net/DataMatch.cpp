/*
 * Passes one reply, or its failure, on as a signal with its arguments unchanged; DataDistribute
 * releases the key before it calls either method, so a slot may register it again.
 */
#include "DataMatch.h"

DataMatch::DataMatch(QObject *parent)
    : QObject(parent)
{ }

void DataMatch::sendBlockData(QUrl cur_url,
                              const QByteArray &data,
                              const QString &file_name,
                              const QString &key)
{
    emit dataBlock(cur_url, data, file_name, key);
}

void DataMatch::sendNetError(QUrl cur_url,
                             const QString &err_hint,
                             const QString &key,
                             NetFailure::Kind failure)
{
    emit netErrWithUrl(cur_url, err_hint, key, failure);
}
