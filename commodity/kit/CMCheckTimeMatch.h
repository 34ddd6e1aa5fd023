#ifndef CMCHECKTIMEMATCH_H
#define CMCHECKTIMEMATCH_H

#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>

// Asks the goods server for the last edit time of commodities, at most 100 a request, and
// compares each with the local time text: 0 unchanged online, 1 changed online (or not listed),
// 2 no comparison possible, 3 the server answered but its list could not be read. A failed
// answer is asked again; a request that met the time limit is not, and the codes after it fail
// with it. Mode 1 reports the first code alone, mode 2 every code. The detail editor's save and
// the batch upload both check through it. The request layer ends each request: no timer here.
class CMCheckTimeMatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int CodesPerRequest = 100;
    enum Result { Unchanged = 0, Changed = 1, Failed = 2, Unreadable = 3 };

    static CMCheckTimeMatch *getInstance();

    // followUp: the check asks after an upload that got no answer, and on a server silent
    // since then it is not sent (FollowUp) but fails at once.
    void checkTimeMatch(const QStringList &codes,
                        const QStringList &times,
                        int mode,
                        bool followUp = false);
    void checkTime();
    void setCheckTimeResult(const QJsonObject &reply);
    void checkTimeMatchOver();

    bool isChecking() const { return m_checking; }
    // The last check met a server that stayed silent past the request time limit.
    bool metSilence() const { return m_silent; }

signals:
    void checkTimeReselt(QString productCode, int result);
    void checkTimeResultLst(QMap<QString, int> results);

private:
    CMCheckTimeMatch();
    // The codes of the request under way.
    QStringList currentCodes() const;
    void answered(int err_code, const QJsonObject &obj);
    // The request under way met the time limit: its codes, and those after them, fail.
    void takeSilence();
    // Gives every code of the request under way the same result.
    void takeResult(int result);
    // Goes on past the codes of the request that was answered.
    void advance(int answered);

    static CMCheckTimeMatch *instance;
    static QMutex instance_mutex;

    int m_mode = 2;
    bool m_followUp = false;
    QStringList m_codes;
    QStringList m_times;
    QMap<QString, int> m_results;
    int m_position = 0;
    int m_failures = 0;
    // A request of this check was met by silence.
    bool m_silent = false;
    // The number of the request whose answer is awaited.
    int m_request = 0;
    bool m_checking = false;
};

#endif // CMCHECKTIMEMATCH_H
