#ifndef MIRELOSESSION_H
#define MIRELOSESSION_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class MireloPlungin;
class MireloServiceProcess;
class QTcpSocket;

// One connection of the messaging client: cuts the stream into frames, hands each body to the
// processor and writes the answers and our commands back.
class mireloSession : public QObject
{
    Q_OBJECT
public:
    // A frame's body is at most this long; a longer or non-positive length ends the session.
    static constexpr qint64 MaxBodyLength = 1024 * 1024;
    // A frame must be whole this long after its first bytes came.
    static constexpr int FrameWindowMs = 1000;

    mireloSession(int &keyNumber, int launcherPid, QObject *parent = nullptr);
    ~mireloSession() override;

    void setSession(QTcpSocket *socket);
    QTcpSocket *socket() const { return m_socket; }
    void cmdControl(const int &code, const QString &text);
    MireloServiceProcess *processor() const { return m_processor; }
    // Tests shorten the frame window instead of waiting it out.
    void setFrameWindowMs(int ms) { m_frameWindowMs = ms; }

signals:
    void closeSession();

public slots:
    void readData();

private:
    void dataSplit();
    void dataProcess(const QByteArray &body);
    void endWithError(const char *why);

    QPointer<QTcpSocket> m_socket;
    QByteArray m_buffer;
    int m_headerState = 0;
    qint64 m_bodyLength = -1;
    // Started when the first bytes of the frame at the head of the buffer came.
    QElapsedTimer m_frameStart;
    int m_frameWindowMs = FrameWindowMs;
    bool m_ended = false;
    MireloServiceProcess *m_processor = nullptr;
    MireloPlungin *m_link = nullptr;
};

#endif // MIRELOSESSION_H
