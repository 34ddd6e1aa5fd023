#ifndef CMINCREMENTUPDATE_H
#define CMINCREMENTUPDATE_H

#include "commodity/data/goodsApi.h"
#include "commodity/data/mainCommidityStr.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

// Brings uploaded commodities up to date, one after the other: asks the server for the
// commodity's record, writes the uploaded values (and, when the server's copy is clearly newer,
// its other fields too), clears the modified and failure marks and has the list redraw the row.
// Each record is a keyed request of its own (the goods API's batch-update form, which stores
// nothing and leaves no mode behind). Both uploads, the detail editor's and the batch one,
// refresh through it. Each record request ends by the request layer (its answer, a failure or
// the time limit): no timer of its own.
class CMIncrementUpdate : public QObject
{
    Q_OBJECT
public:
    static constexpr int NewerBySeconds = 300;

    static CMIncrementUpdate *getInstance();
    static void deleteInstance();
    // Whether a refresh exists now (without creating one).
    static bool exists();

    void setUpdateData(const QStringList &codes, const QList<QMap<QString, QVariant>> &changes);
    void setUpdateData(const QMap<QString, QVariant> &change);
    void updateMainProduct();
    bool checkTimeValid(const QString &code, const QDateTime &serverTime);
    void
    setModifyInfo(const QMap<QString, QVariant> &change, QStringList &fields, QStringList &values);
    void setModifyInfo(const QJsonObject &record,
                       const QMap<QString, QVariant> &change,
                       QStringList &fields,
                       QStringList &values);

    // "yyyy-MM-dd hh:mm:ss.z", or the same without the fraction.
    static QDateTime parseTime(const QString &text);
    // What the merchant reads when a product went up but its local copy was not written.
    static QString localWriteFailedText();

signals:
    void sendUpdateDate(QList<mainCommidityStr> records);
    void incrementUpdateOver();
    // The product went up, but its local copy could not be written (localWriteFailedText).
    void localWriteFailed(QString productCode);

private:
    CMIncrementUpdate();
    ~CMIncrementUpdate() override;
    void takeAnswer(int err_code, const QJsonObject &reply);
    // Drops what is left of the run and deletes this object after the current signal delivery.
    void release();

    static CMIncrementUpdate *instance;
    static QMutex instance_mutex;

    QStringList m_pending;
    QList<QMap<QString, QVariant>> m_changes;
    bool m_single = false;
    bool m_asking = false;
    // The number of the record request whose answer is awaited.
    int m_request = 0;
    // A record request met the time limit: the products after it are written unasked.
    bool m_silent = false;
};

#endif // CMINCREMENTUPDATE_H
