#ifndef LOGINSTATUSVIEW_H
#define LOGINSTATUSVIEW_H

#include <QWidget>

// A column of four presence buttons: online, busy, away, invisible.
class LoginStatusView : public QWidget
{
    Q_OBJECT
public:
    explicit LoginStatusView(QWidget *parent = nullptr);
    ~LoginStatusView() override;
};

#endif // LOGINSTATUSVIEW_H
