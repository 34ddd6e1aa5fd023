#ifndef MIRELOMANAGEMENT_H
#define MIRELOMANAGEMENT_H

#include <QObject>
#include <QString>

// The launcher of the instant-messaging client; so far the chat parameter that web pages hand
// over. The main window starts no client on startMirelo.
class MireloManagement : public QObject
{
    Q_OBJECT
public:
    static MireloManagement *getInstance();

    void runMirelo(const QString &param = QString());
    QString chatParam() const { return m_param; }

signals:
    void startMirelo();

private:
    MireloManagement() = default;

    QString m_param;
};

#endif // MIRELOMANAGEMENT_H
