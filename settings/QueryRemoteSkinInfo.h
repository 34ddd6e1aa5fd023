#ifndef QUERYREMOTESKININFO_H
#define QUERYREMOTESKININFO_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

// The list of skins that the platform offers: asked for, kept, handed on when it is not empty.
class QueryRemoteSkinInfo : public QObject
{
    Q_OBJECT
public:
    QueryRemoteSkinInfo();

    void querySKinApi();
    // A skin of the picture groups by code; colour skins are not looked up here.
    QJsonObject getRemoteSkinInfo(const QString &code) const;
    // Set until the second reply of the run arrives: the first reply brings the saved skin in.
    bool firstReply() const { return m_firstReply; }
    QJsonArray skinList() const { return m_skinList; }

signals:
    void remoteSkinInfo(QJsonArray skin_data);

private slots:
    void dataBlock(QUrl cur_url, QByteArray data, QString file_name, QString key);
    void netErrWithUrl(QUrl cur_url, QString err_hint, QString key);

private:
    bool m_firstReply = true;
    QString m_basePath;
    QJsonArray m_skinList;
};

#endif // QUERYREMOTESKININFO_H
