#include "ImgDownload.h"

#include "app/CommonMethod.h"
#include "net/DataDistribute.h"
#include "net/DataMatch.h"

#include <QDebug>

ImgDownload::ImgDownload(QObject *parent)
    : QObject(parent)
    , m_match(new DataMatch(this))
{
    connect(m_match, &DataMatch::dataBlock, this, &ImgDownload::dataBlock);
    connect(m_match, &DataMatch::netErrWithUrl, this, &ImgDownload::netErrWithUrl);
}

void ImgDownload::getPicture(QString url)
{
    m_url = url;
    m_key = CommonMethod::getInstance()->sendReq(url);
    DataDistribute::getInstance()->addNewMatch(m_key, m_match);
}

void ImgDownload::dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key)
{
    Q_UNUSED(cur_url)
    Q_UNUSED(file_name)
    // Only the latest request's picture counts.
    if (!key.isEmpty() && key == m_key)
        emit imgData(data);
}

void ImgDownload::netErrWithUrl(QUrl cur_url, QString err_hint, QString key)
{
    if (key == m_key)
        qDebug() << "netErrWithUrl: " << cur_url.host() << err_hint << key;
}
