#ifndef PROCESSWEBREQIRE_H
#define PROCESSWEBREQIRE_H

#include <QObject>
#include <QString>

// Reports the detection token of a launch URL ("qxassitant://detectionToken=...") to the
// platform's install-flag endpoint. Lives only while parsePramImpl runs; its requests outlive it.
class ProcessWebReqire : public QObject
{
    Q_OBJECT
public:
    explicit ProcessWebReqire(QObject *parent = nullptr);

    void parsePramImpl(const QString &argument);
    void sendWebParam(const QString &token);
};

#endif // PROCESSWEBREQIRE_H
