#ifndef PUSHCONNECTION_H
#define PUSHCONNECTION_H

#include <QObject>

// The push channel's connection.
class PushConnection : public QObject
{
    Q_OBJECT
public:
public slots:
    void connectTry(int err_code);

public:
    explicit PushConnection(QObject *parent = nullptr);
};

#endif // PUSHCONNECTION_H
