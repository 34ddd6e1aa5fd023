#ifndef OPERATIONWIDGET_H
#define OPERATIONWIDGET_H

#include "mainframe/CustomWidget.h"

#include <QPointer>

class CustomButton;
class LoginSettingDlg;
class NewTipButton;
class QPushButton;
class SystemSetting;

// The window buttons at the right end of the other front end's title row: skin, the settings
// drop-down, minimise, maximise or restore and close, with Ctrl+H and Ctrl+Q. It only emits; the
// frame acts, and showWin brings back the last normal or maximised state.
class OperationWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit OperationWidget(QWidget *parent = nullptr);
    ~OperationWidget() override;

    void setParentFocus();

    SystemSetting *systemSetting() const { return m_setting; }
    LoginSettingDlg *settingWindow() const { return m_settingWindow; }
    bool isMaximised() const { return m_isMax; }
    // 0 minimised or not yet shown, 1 normal, 2 maximised.
    int windowStateMark() const { return m_stateMark; }

signals:
    void needChangeAccount();
    void needExitSystem();
    void minWindowsOp();
    void maxNormalWindowsOp(bool is_max);
    void closeWindowsOp();
    void skinSetting();

public slots:
    void showWin();
    void systermSetting();
    void setShowNewTip(bool is_show);
    void on_system_menum_pb_clicked();
    void on_min_pb_clicked();
    void on_restore_pb_clicked();
    void on_close_pb_clicked();
    void popSystemSettingMenu();
    void popSystemSetting();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void on_skin_pb_clicked();
    void hideOp();

private:
    void init();
    void buildForm();

    QPushButton *m_skin = nullptr;
    NewTipButton *m_menuButton = nullptr;
    CustomButton *m_min = nullptr;
    CustomButton *m_restore = nullptr;
    CustomButton *m_close = nullptr;
    SystemSetting *m_setting = nullptr;
    QPointer<LoginSettingDlg> m_settingWindow;
    bool m_isMax = false;
    int m_stateMark = 0;
};

#endif // OPERATIONWIDGET_H
