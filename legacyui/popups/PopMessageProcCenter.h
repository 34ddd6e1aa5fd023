#ifndef POPMESSAGEPROCCENTER_H
#define POPMESSAGEPROCCENTER_H

#include <QJsonObject>
#include <QObject>

// Sends every pushed message to the pop-up its "templateTypeCode" names and asks for the
// contract-renewal reminder again when a renewal message arrives.
class PopMessageProcCenter : public QObject
{
    Q_OBJECT
public:
    static PopMessageProcCenter *getInstance();
    // Call once, on the GUI thread.
    void init();

    // Hand the message to the window registry's opener of its pop-up, which feeds the window
    // registered under its name or creates and shows it.
    static void openMessageTaskPopupWindow(const QJsonObject &message);
    static void openMessageTrayPopupWindow(const QJsonObject &message);

private slots:
    void onPushDataReady(int op_code, int err_code, QJsonObject jv_body, int param);

private:
    explicit PopMessageProcCenter(QObject *parent = nullptr);
    bool m_initialised = false;
};

#endif // POPMESSAGEPROCCENTER_H
