#ifndef TITLETOOLWIDGET_H
#define TITLETOOLWIDGET_H

#include "CustomWidget.h"
#include "app/CommonMethod.h"

class CustomButton;
class QLabel;

// The title bar's right-hand tools: the online state, the message-center button with its
// unread badge and the app-center button.
class TitleToolWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit TitleToolWidget(QWidget *parent = nullptr);
    ~TitleToolWidget() override;

    bool onlineStatus() const { return m_online; }
    // The module bits last passed as disabled (1 app center, 2 message center, 4 status).
    int disabledModules() const { return m_disabledMask; }

    // flags: bit 0 the app-center button, bit 1 the message-center button.
    void setModuleDisabled(int flags, bool disabled);

public slots:
    void msgNumResult(int query_flag, int msg_type, qlonglong msg_num = 0);
    void setOnlineStatus(bool cur_status = true);

signals:
    void addTabPage(pageType page_type, QString text);
    void msgNum(int msg_type, QString msg_num);
    void storeExitData();
    void needMirelo();

private slots:
    void on_msg_center_pb_clicked();
    void on_app_center_pb_clicked();
    void on_log_status_clicked();

private:
    CustomButton *m_status = nullptr;
    QLabel *m_statusDot = nullptr;
    CustomButton *m_msgCenter = nullptr;
    QLabel *m_badge = nullptr;
    CustomButton *m_appCenter = nullptr;
    bool m_online = true;
    int m_disabledMask = 0;
};

#endif // TITLETOOLWIDGET_H
