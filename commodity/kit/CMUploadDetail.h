#ifndef CMUPLOADDETAIL_H
#define CMUPLOADDETAIL_H

#include "commodity/data/goodsApi.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <utility>

using CMUploadOutcome = std::pair<int, QString>;

// Uploads the one commodity open in the detail editor: its child commodities in batches of
// ten, then its main record; reports one outcome with the children that failed, has the
// commodity refreshed from the server after a success and then ends itself. Each upload uses a
// fresh instance.
class CMUploadDetail : public QObject
{
    Q_OBJECT
public:
    static constexpr int ChildrenPerRequest = 10;
    // The outcome code of a main record that got no answer: the server may have applied it,
    // so it is neither resent nor shown failed before the server was asked again.
    static constexpr int Unanswered = 5;
    // The outcome code of an upload whose main record went through while the server could not
    // tell of some children whether it took them (their batch got no answer).
    static constexpr int ChildrenUnknown = 6;
    // The outcome code of an upload stopped after a batch of children got no answer and the
    // server could not tell of it afterwards either: as the batch upload, nothing more is sent
    // (no later batch, no main record), which would only wait on that server again. The
    // product's result is unknown; the children held back are listed with networkText().
    static constexpr int StoppedUnknown = 7;

    static CMUploadDetail *getInstance();
    static void deleteInstance();

    void setUploadData(QJsonObject &record);
    void uploadChildCm();
    void uploadCurrencyCm();
    void setCurrenCmUpdateResult(const QJsonObject &reply);
    void setChildCmUpdateResult(const QJsonObject &reply);
    // The text of a child's result flag; shared with the batch upload.
    static QString uploadChildCmResultAnalyze(int flag);
    // The row text of an upload the network stopped, for this upload and the batch upload.
    static QString networkText();

signals:
    void
    uploadResult(QString productCode, CMUploadOutcome result, QMap<QString, QString> childCmFail);

private:
    enum class State { Idle, Children, CheckingChildren, Main, Done };

    CMUploadDetail();
    void report(const CMUploadOutcome &result);
    void endSelf();
    QStringList batchCodes() const;
    // The outcome from what became of the children, once the main record went through
    // (mainTaken) or when there was none to send.
    CMUploadOutcome childrenOutcome(bool mainTaken) const;
    // A batch of children left unanswered: the server tells what it holds before the next.
    void checkUnansweredBatch();
    // After a batch the server could not tell of: the rest is not sent.
    void stopUntold();
    void send(goodsApi::OpCode op, const QList<QMap<QString, QVariant>> &records);
    void answered(goodsApi::OpCode op, int err_code, const QJsonObject &obj);

    static CMUploadDetail *instance;
    static QMutex instance_mutex;

    int m_retry = 0;
    // The number of the request whose answer is awaited.
    int m_request = 0;
    QMap<QString, QVariant> m_main;
    QList<QMap<QString, QVariant>> m_children;
    QMap<QString, QString> m_childFailures;
    State m_state = State::Idle;
};

Q_DECLARE_METATYPE(CMUploadOutcome)

#endif // CMUPLOADDETAIL_H
