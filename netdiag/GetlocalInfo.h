#ifndef GETLOCALINFO_H
#define GETLOCALINFO_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QVector>

class DesktopProcess;

// The local side of the network test: the machine's IPv4 addresses, the ping series of the
// platform's servers with the system's ping tool (iputils), and the name-cache flush.
class GetlocalInfo : public QObject
{
    Q_OBJECT
public:
    explicit GetlocalInfo(QObject *parent = nullptr);
    ~GetlocalInfo() override;

    // A series reports once, after this many results.
    enum { SeriesSize = 7 };

    void setPingList(QStringList &list);
    void startPing();
    void pingProcess(QString text, const int &exitCode);
    QString pingResultPro(QString &text);
    void getLocalIp();
    void initLocalInfo();
    int getDns();
    void initSetting();

    // The eight fields of one ping: address, sent, received, lost, loss rate, shortest,
    // longest and average time; eight "0" when the ping failed.
    static QStringList parsePingOutput(const QString &text, int exitCode);
    // The header, the first reply and the statistics of one ping, without indentation.
    static QString condensePingOutput(const QString &text);
    // Four echo requests, at most 10 s; the address can never be taken for an option.
    static QStringList pingArguments(const QString &address);
    static bool acceptableAddress(const QString &address);

    QMap<int, QVector<QStringList>> currentInfo() const { return m_localInfo; }

public slots:
    void freshDns();

signals:
    void localInfo(QMap<int, QVector<QStringList>> cur_local_info);
    void pingOriginalText(QStringList ping_texts);

private:
    void onPingFinished(int exitCode, QProcess::ExitStatus status);
    void onPingError(QProcess::ProcessError error);
    void skipAddress(const QString &reason);

    DesktopProcess *m_ping = nullptr;
    QPointer<QProcess> m_flush;
    QMap<int, QVector<QStringList>> m_localInfo;
    QStringList m_pingList;
    int m_pingIndex = 0;
    int m_resultCount = 0;
    QStringList m_pingTexts;
};

#endif // GETLOCALINFO_H
