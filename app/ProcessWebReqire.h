#ifndef PROCESSWEBREQIRE_H
#define PROCESSWEBREQIRE_H

#include <QObject>
#include <QString>

// Handles the launch URL given as the program's first argument.
class ProcessWebReqire : public QObject
{
    Q_OBJECT
public:
    explicit ProcessWebReqire(QObject *parent = nullptr);

    void parsePramImpl(const QString &argument);
};

#endif // PROCESSWEBREQIRE_H
