#ifndef SYSTERMTRAYMENU_H
#define SYSTERMTRAYMENU_H

#include "widgets/CommonTipMenu.h"

class QAction;

// The tray icon's menu: "打开主面板", "切换账号" and "退出".
class SystermTrayMenu : public CommonTipMenu
{
    Q_OBJECT
public:
    explicit SystermTrayMenu(QWidget *parent = nullptr);

    // True disables "打开主面板" and "切换账号"; false changes nothing.
    void setDisableIterm(bool disable);

    QAction *openMainWindowAction() const { return m_openMainWindow; }
    QAction *changeAccountAction() const { return m_changeAccount; }
    QAction *quitAction() const { return m_quit; }

public slots:
    void hide_floatwidget();

signals:
    void openMainWindow();
    void systermSetting();
    void logout();
    void quitSysterm();
    void showFloatWidgetSig();
    void floatWidgetFlag(bool show_flag);

private slots:
    void on_pushButton_openMainWindow_clicked();
    void on_pushButton_logout_clicked();
    void on_pushButton_quit_clicked();

private:
    QAction *m_openMainWindow = nullptr;
    QAction *m_changeAccount = nullptr;
    QAction *m_quit = nullptr;
};

#endif // SYSTERMTRAYMENU_H
