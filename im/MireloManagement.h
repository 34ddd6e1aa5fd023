#ifndef MIRELOMANAGEMENT_H
#define MIRELOMANAGEMENT_H

#include <QObject>
#include <QString>

class MireloPlungin;
struct runMQDialogParamStr;

// The front that pages call for a chat in the messaging client: it stores the chat parameter
// in the link and announces the wish; the main window starts no client on startMirelo.
class MireloManagement : public QObject
{
    Q_OBJECT
public:
    static MireloManagement *getInstance();

    void runMirelo(const QString &web_param = QString());
    void runMirelo(const runMQDialogParamStr &params);
    // The parameter stored in the link, waiting for a launch or an open-chat command.
    QString chatParam() const;

signals:
    void startMirelo();

private:
    MireloManagement();

    MireloPlungin *m_link = nullptr;
};

#endif // MIRELOMANAGEMENT_H
