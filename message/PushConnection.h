#ifndef PUSHCONNECTION_H
#define PUSHCONNECTION_H

#include <QObject>

// The push channel's connection.
class PushConnection : public QObject
{
    Q_OBJECT
public:
    explicit PushConnection(QObject *parent = nullptr);

    static PushConnection *getInstance();

    // Clears the closed-by-user state and connects again.
    void restoreConnection();

public slots:
    void connectTry(int err_code);
};

#endif // PUSHCONNECTION_H
