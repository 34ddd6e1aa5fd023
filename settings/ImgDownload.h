#ifndef IMGDOWNLOAD_H
#define IMGDOWNLOAD_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class DataMatch;

// Fetches one picture by URL through the shared HTTP client, with a reply relay of its own.
class ImgDownload : public QObject
{
    Q_OBJECT
public:
    explicit ImgDownload(QObject *parent = nullptr);

    void getPicture(QString url);

signals:
    void imgData(QByteArray data);

private slots:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);

private:
    DataMatch *m_match = nullptr;
    QString m_url;
    QString m_key;
};

#endif // IMGDOWNLOAD_H
