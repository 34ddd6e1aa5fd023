/*
 * Writes the record of a starting run and can split a time range into weeks and page through them.
 * For the record, setSettings fills a transStoreDbStr and emits it. For paging, createReqs queues
 * a batch of addresses, the timer emits them one by one through sendData, and orderListProc takes
 * each reply. storeData starts the next batch once the answered pages equal the requested ones.
 * The sets requestedPages and repliedPages therefore control the progress, while fetchedTotal is
 * shared by all instances.
 */
#include "DownloadTransAssitant.h"

#include "net/OnlineLog.h"
#include "net/ServerHosts.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QTimer>
#include <QUrlQuery>

namespace {
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// Records received by every reply of the dormant downloader so far.
int fetchedTotal = 0;

// Text that is no whole number, or does not fit an int, gives 0.
int decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}
} // namespace

DownloadTransAssitant::DownloadTransAssitant(QObject *parent)
    : QObject(parent)
{
    // A queued connection can copy the record of storeSettings only once its type is registered
    // under this name.
    qRegisterMetaType<transStoreDbStr>("transStoreDbStr");
    connect(this,
            SIGNAL(addNewData(QString, QString)),
            OnlineLog::getInstance(),
            SLOT(addNewData(QString, QString)),
            Qt::QueuedConnection);
}

// The record keeps page number and size as the texts given, while the members get their numeric
// form, so "abc" is recorded as it is but counts as 0.
void DownloadTransAssitant::setSettings(const QMap<QString, QString> &settings)
{
    transStoreDbStr record;
    record.sectionNum = QString::number(sections.size());
    record.sectionSize = QStringLiteral("7");
    record.pageNo = settings.value(QStringLiteral("pageNo"));
    currentPage = decimal(record.pageNo);
    record.pageSize = settings.value(QStringLiteral("pageSize"));
    pageSize = decimal(record.pageSize);
    record.upddateType = settings.value(QStringLiteral("upddateType"));
    record.startTime = settings.value(QStringLiteral("startTime"));
    record.endTime = settings.value(QStringLiteral("endTime"));
    record.settingTime = settings.value(QStringLiteral("settingTime"));
    emit storeSettings(record);
}

void DownloadTransAssitant::setBasicDownloadInfo(const int &pageNo,
                                                 const int &size,
                                                 const QString &basePath)
{
    Q_UNUSED(basePath)
    currentPage = firstPage = pageNo;
    // The first page counts as requested from the start, so its reply can complete the first set
    // in storeData.
    pageSize = size;
    requestedPages.insert(pageNo);
}

void DownloadTransAssitant::modifyBasicInfo(int size)
{
    if (size > 0)
        pageSize = size;
}

void DownloadTransAssitant::initTimer()
{
    // createReqs calls this for every batch; without the check each call would add another timer.
    if (sendTimer)
        return;
    sendTimer = new QTimer(this);
    sendTimer->setInterval(10);
    connect(sendTimer, &QTimer::timeout, this, &DownloadTransAssitant::sendNext);
}

void DownloadTransAssitant::sendNext()
{
    // The timer stops itself once the queue has run dry, and createReqs starts it again with the
    // next batch.
    if (requestQueue.isEmpty()) {
        sendTimer->stop();
        return;
    }
    emit sendData(requestQueue.takeFirst());
}

// Cuts the range into sections of seven days with the rest as a last, shorter one. Day 1 to day 17
// gives 1-8, 8-15 and 15-17. After 14 full weeks the last section takes whatever remains, however
// long it is. An unreadable time leaves the plan unchanged.
void DownloadTransAssitant::createReqSections(QString start, QString end)
{
    QDateTime from = QDateTime::fromString(start, kTimeFormat);
    const QDateTime to = QDateTime::fromString(end, kTimeFormat);
    if (!from.isValid() || !to.isValid())
        return;
    int i = 0;
    for (; i <= 13; ++i) {
        if (to < from || to < from.addDays(7))
            break;
        sections.insert(i, {from.toString(kTimeFormat), from.addDays(7).toString(kTimeFormat)});
        from = from.addDays(7);
    }
    if (from < to)
        sections.insert(i, {from.toString(kTimeFormat), to.toString(kTimeFormat)});
    qDebug().noquote() << "DownloadTransAssitant::createReqSections: " << sections.size();
}

void DownloadTransAssitant::createReqs()
{
    // This is the first page number not to request: 12 records at 5 a page give 12 / 5 + 2 = 4, so
    // page 3 is the last. A page size of 0 requests nothing and avoids the division.
    const int lastPage = pageSize > 0 ? totalRecords / pageSize + 2 : 0;
    if (currentPage < lastPage && currentPage != firstPage)
        requestedPages.clear();
    int page = currentPage;
    for (; page < currentPage + batchSize && page < lastPage; ++page) {
        requestedPages.insert(page);
        requestQueue.append(createRep(page, pageSize, currentSection));
    }
    // The next batch continues here, whether this one was full or ended early at lastPage.
    currentPage = page;
    initTimer();
    if (!requestQueue.isEmpty() && !sendTimer->isActive())
        sendTimer->start(10);
}

QString DownloadTransAssitant::createRep(int pageNo, int size, int sectionNo)
{
    QString url = ServerHosts::url(ServerHosts::MerchantPlatform,
                                   QStringLiteral("/zorpweb/contract/transaction/pc/query/?"));
    const QStringList section = sections.value(sectionNo);
    if (section.size() < 2) {
        url += QStringLiteral("endTime=%1&pageNo=%2&pageSize=%3&startTime=%4");
    } else {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("endTime"), section.at(1));
        query.addQueryItem(QStringLiteral("pageNo"), QString::number(pageNo));
        query.addQueryItem(QStringLiteral("pageSize"), QString::number(size));
        query.addQueryItem(QStringLiteral("startTime"), section.at(0));
        url += query.toString(QUrl::FullyEncoded);
    }
    qDebug().noquote() << "DownloadTransAssitant::createRep: page " << pageNo;
    return url;
}

// Takes one reply, finding its page number in the request address. A retry returns early without
// noting the page as answered, so storeData keeps waiting for it.
void DownloadTransAssitant::orderListProc(QJsonObject &reply, QUrl &url, int &total)
{
    const QUrlQuery query(url);
    int page = decimal(query.queryItemValue(QStringLiteral("pageNo")));
    if (reply.value(QLatin1String("ret")).toString() != QLatin1String("Y")) {
        const QString code = reply.value(QLatin1String("errorCode")).toString();
        qDebug().noquote() << "DownloadMainProductList::orderListProc: failed page" << page << code;
        if (code != QLatin1String("errorCode:system.error.params.or.other.error")
            && total > fetchedTotal && retryCount <= 5) {
            const QString again = url.toString(QUrl::FullyEncoded);
            // The object is the timer's context, so nothing is sent if it is destroyed within that
            // second.
            QTimer::singleShot(1000, this, [this, again] { emit sendData(again); });
            ++retryCount;
            return;
        }
        // A page given up still counts as answered, otherwise its batch would never complete.
        reply.insert(QStringLiteral("pageNo"), QString::number(page));
    } else {
        sections[currentSection].append(
            reply.value(QLatin1String("totalRecords")).toVariant().toString());
        reply.insert(QStringLiteral("sectionNum"), sections.size());
        reply.insert(QStringLiteral("curSectionNo"), currentSection);
        total = reply.value(QLatin1String("totalRecords")).toVariant().toInt();
        if (total > 0)
            totalRecords = total;
        const int received = reply.value(QLatin1String("resultInfo")).toArray().size();
        fetchedTotal += received;
        // A full page that does not reach the total shows the run is moving, so later failures get
        // their retries anew.
        if (received >= 1 && received >= pageSize && fetchedTotal != total)
            retryCount = 0;
    }
    orderListRepDataProc(page, reply);
    storeData();
}

void DownloadTransAssitant::orderListRepDataProc(int &pageNo, QJsonObject &reply)
{
    repliedPages.insert(pageNo);
    replyPages.append(pageNo);
    replies.append(reply);
    repliesByPage.insert(pageNo, reply);
}

void DownloadTransAssitant::storeData(int unused)
{
    Q_UNUSED(unused)
    if (requestedPages.isEmpty() || repliedPages.isEmpty() || requestedPages != repliedPages)
        return;
    replies.clear();
    requestedPages.clear();
    repliedPages.clear();
    replyPages.clear();
    repliesByPage.clear();
    createReqs();
}
