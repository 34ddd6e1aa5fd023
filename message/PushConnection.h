#ifndef PUSHCONNECTION_H
#define PUSHCONNECTION_H

#include <QObject>
#include <QString>

// The push channel's connection.
class PushConnection : public QObject
{
    Q_OBJECT
public:
    explicit PushConnection(QObject *parent = nullptr);

    static PushConnection *getInstance();

    // Clears the closed-by-user state and connects again.
    void restoreConnection();
    // Clears the closed-by-user mark; a non-empty info becomes the connection information.
    int setConnectionInfo(const QString &info);
    // Marks the connection closed by the user and closes it.
    void closeConnection();
    bool closedByUser() const { return m_closedByUser; }

public slots:
    void connectTry(int err_code);

signals:
    void connectStatus(bool connected);

private:
    bool m_closedByUser = false;
    QString m_info;
};

#endif // PUSHCONNECTION_H
