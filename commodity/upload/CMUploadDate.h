#ifndef CMUPLOADDATE_H
#define CMUPLOADDATE_H

#include "commodity/data/UnknownUpload.h"
#include "commodity/data/goodsApi.h"
#include "commodity/data/mainCommidityStr.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Uploads the local changes of a list of commodities, two at a time: finds what changed since
// the download, checks that nobody changed them online meanwhile (unless forced), sends the
// changed children (ten a request) and then the main fields, writes each outcome into the
// local store, reports one row text per commodity and has the uploaded ones refreshed before
// the next pair. Once a request met the time limit, the products after its pair fail at once.
// Each request ends by the request layer (answer, failure or its time limit): no timer here.
// Ends itself when the list is done; each upload uses a fresh engine.
class CMUploadDate : public QObject
{
    Q_OBJECT
public:
    using ChildChanges = QMap<QString, QList<QMap<QString, QVariant>>>;

    static constexpr int SliceSize = 2;
    static constexpr int ChildrenPerRequest = 10;
    // The result of a product that went up while its local copy could not be written.
    static constexpr int LocalNotUpdated = 6;
    // The result of a product whose change check the server answered with nothing readable.
    static constexpr int ReplyUnreadable = 7;
    // The result of a product sent without an answer whose outcome the server could not tell
    // afterwards either: it may have been applied.
    static constexpr int ResultUnknown = 8;
    // What the store keeps of such a product and its children: not failed, not gone up.
    static constexpr int StoredUnknown = UnknownUpload::State;

    static CMUploadDate *getInstance();
    // Whether an engine exists now (without creating one).
    static bool exists();

    void setUploadData(const QList<mainCommidityStr> &list, ChildChanges &children, bool force);
    bool cancelUpload();
    bool isUploading() const { return m_uploading; }

    static QString getFailText(int code);
    static QString getResultText(int code);
    static QString uploadChildCmResultAnalyze(int flag);

public slots:
    void onCheckTimeResultLst(const QMap<QString, int> &results);
    void onIncrementUpdateOver();
    void onLocalWriteFailed(const QString &productCode);

signals:
    // The commodities at these indexes of the list are being checked and sent now.
    void sending(QList<int> indexes);
    void uploadResult(QMap<int, QString> rows);
    void sendUpdateDate(QList<mainCommidityStr> records);
    void setSelectedGoodsData(QStringList codes,
                              QStringList fields,
                              QVector<QStringList> rows,
                              int table);

private:
    enum class State {
        Idle,
        Collecting,
        Checking,
        Children,
        CheckingChildren,
        Main,
        CheckingMain,
        Refreshing,
        Done
    };
    using Result = QPair<int, QString>;

    CMUploadDate();
    void setCurrentUploadLst();
    void getModifyCurrencyCmLst(int count, QList<int> &positions);
    // Drops from the change what the commodity does not send; the reason when it may not be
    // sent at all.
    static QString keepSendable(const mainCommidityStr &c, QMap<QString, QVariant> &change);
    void uploadListDate();
    void uploadChildCmLst();
    void uploadCurrencyCmLst();
    void setChildCmUpdateResult(const QJsonObject &reply);
    // A batch of children left unanswered: the server tells what it holds before the next.
    void checkUnansweredBatch();
    // Writes the outcome of each child of the batch sent (child code -> result and text) and
    // goes on.
    void takeChildOutcomes(const QMap<QString, Result> &outcomes);
    // The main records left unanswered: each product's detail tells whether it took them.
    void checkUnansweredMain();
    // Once the run met the silence, what the slice has not sent fails at once with the
    // network's word (an unknown outcome stays unknown) instead of waiting out the limit again.
    void tellSliceUnsent();
    void setMainCmUpdateResult(const QJsonObject &reply);
    void setUploadLstResult();
    // Products of the slice that had nothing to send are not read from the server: their
    // marks are cleared here where they were set.
    void clearUnsentMarks(const QStringList &codes);
    void send(goodsApi::OpCode op, const QList<QMap<QString, QVariant>> &records);
    void answered(goodsApi::OpCode op, int err_code, const QJsonObject &obj);
    // Clears the pointer at once; the object goes after the current signal delivery.
    void endSelf();
    int sliceCount() const;
    QStringList sliceChangeCodes() const;

    static CMUploadDate *instance;
    static QMutex instance_mutex;

    bool m_uploading = false;
    bool m_force = false;
    int m_position = 0;
    int m_resent = 0;
    // A request of this run met the time limit: the products after its slice are not sent.
    bool m_silent = false;
    // The server could not tell what it took of a batch left unanswered: the slice sends no
    // more.
    bool m_sliceStuck = false;
    // The number of the request whose answer is awaited.
    int m_request = 0;
    QList<QMap<QString, QVariant>> m_sliceChanges;
    // The codes of the slice whose changes went into a request (checked and not refused).
    QStringList m_sentCodes;
    QList<mainCommidityStr> m_list;
    QMap<QString, Result> m_sliceResults;
    ChildChanges m_childChanges;
    QStringList m_childQueue;
    QMap<QString, int> m_childFailures;
    // Children of the request under way: their codes and what they carry.
    QList<QMap<QString, QVariant>> m_sentChildren;
    State m_state = State::Idle;
};

#endif // CMUPLOADDATE_H
