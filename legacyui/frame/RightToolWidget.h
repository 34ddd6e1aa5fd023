#ifndef RIGHTTOOLWIDGET_H
#define RIGHTTOOLWIDGET_H

#include "app/CommonMethod.h"
#include "mainframe/CustomWidget.h"

class CustomButton;
class QLabel;

// The entry buttons at the right of the other front end's tool row: the messaging client, the
// message center and the app center with their unread badges, and the service market.
class RightToolWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit RightToolWidget(QWidget *parent = nullptr);

    // Bits: 1 the app center, 2 the message center, 4 the messaging client.
    void setModuleDisabled(int flags, bool disabled);

signals:
    void addTabPage(pageType page_type, QString text);
    void needMirelo();
    void msgNum(int msg_type, QString msg_num);

public slots:
    void msgNumResult(int query_flag, int msg_type, qlonglong msg_num = 0);
    void on_mirelo_pb_clicked();
    void on_msg_center_pb_clicked();
    void on_app_center_pb_clicked();
    void on_service_market_pb_clicked();

private:
    CustomButton *m_mirelo = nullptr;
    CustomButton *m_msgCenter = nullptr;
    CustomButton *m_appCenter = nullptr;
    CustomButton *m_serviceMarket = nullptr;
    QLabel *m_mqNum = nullptr;
    QLabel *m_msgNum = nullptr;
};

#endif // RIGHTTOOLWIDGET_H
