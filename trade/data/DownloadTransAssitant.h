#ifndef DOWNLOADTRANSASSITANT_H
#define DOWNLOADTRANSASSITANT_H

#include "TransSettingsRecords.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTimer;

// Turns the settings of a starting order download run into its run record. It also carries a
// sectioned page downloader (weeks of a range, one queued page every 10 ms, retries) that the
// order API constructs but does not start.
class DownloadTransAssitant : public QObject
{
    Q_OBJECT
public:
    explicit DownloadTransAssitant(QObject *parent = nullptr);

    void setSettings(const QMap<QString, QString> &settings);

    int currentPageNo() const { return currentPage; }
    int currentPageSize() const { return pageSize; }
    QMap<int, QStringList> sectionPlan() const { return sections; }

    // The dormant page downloader.
    void setBasicDownloadInfo(const int &pageNo, const int &size, const QString &basePath);
    void modifyBasicInfo(int size);
    void initTimer();
    void createReqSections(QString start, QString end);
    void createReqs();
    QString createRep(int pageNo, int size, int sectionNo);
    void orderListProc(QJsonObject &reply, QUrl &url, int &total);
    void orderListRepDataProc(int &pageNo, QJsonObject &reply);
    void storeData(int unused = 0);

signals:
    void storeSettings(transStoreDbStr trans_setting);
    void sendData(QString url);
    void postData(QString url, QByteArray data);
    void addNewData(QString url, QString data);

private:
    void sendNext();

    int currentPage = 0;
    int pageSize = 0;
    QMap<int, QStringList> sections;

    int totalRecords = 0;
    int firstPage = 0;
    int batchSize = 5;
    int currentSection = 0;
    QStringList requestQueue;
    QSet<int> requestedPages;
    QSet<int> repliedPages;
    QList<QJsonObject> replies;
    QList<int> replyPages;
    QMap<int, QJsonObject> repliesByPage;
    QTimer *sendTimer = nullptr;
    int retryCount = 0;
};

#endif // DOWNLOADTRANSASSITANT_H
