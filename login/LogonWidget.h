#ifndef LOGONWIDGET_H
#define LOGONWIDGET_H

#include <QWidget>

class QEventLoop;

// The login window. mExec runs its own loop: 1 after a login, 0 when it is closed.
class LogonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LogonWidget(QWidget *parent = nullptr);
    ~LogonWidget() override;

    int mExec();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QEventLoop *m_loop = nullptr;
};

#endif // LOGONWIDGET_H
