#ifndef IMGDOWNLOAD_H
#define IMGDOWNLOAD_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

// Fetches one picture by URL through the shared HTTP client and hands its bytes back. Pictures
// go out without the login cookies, and only the latest picture asked for is handed back.
class ImgDownload : public QObject
{
    Q_OBJECT
public:
    explicit ImgDownload(QObject *parent = nullptr);

    void getPicture(QString url);

signals:
    void imgData(QByteArray img_data);

private slots:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);

private:
    QString m_url;
    QString m_key;
};

#endif // IMGDOWNLOAD_H
