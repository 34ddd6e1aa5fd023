#ifndef SYSTEMSETTING_H
#define SYSTEMSETTING_H

#include "widgets/CommonTipMenu.h"

#include <QString>

class AboutToraviDlg;
class NewTipButton;
class QPushButton;
class QWidgetAction;

// The drop-down under the title bar's settings button: system settings, about, switch account,
// help centre, download manager and log out. It opens the two tabs and the about dialog itself
// and tells its owner of the other choices through finish_syssetting.
class SystemSetting : public CommonTipMenu
{
    Q_OBJECT
public:
    // Built without a Qt parent: the creator keeps it for the process's life.
    explicit SystemSetting(QWidget *parent = nullptr);
    ~SystemSetting() override;

    AboutToraviDlg *aboutDialog() const { return m_about; }
    bool aboutRequested() const { return m_aboutRequested; }

signals:
    // 1 system settings, 2 switch account, 3 log out, 4 the about dialog was closed.
    void finish_syssetting(int op_flag = 1);
    void setShowNewTip(bool is_show);

public slots:
    void versionInfo(QString v_num = QString(), QString url = QString());
    void showNewTip(bool is_show);

private slots:
    void on_pushButton_syssetting_clicked();
    void on_pushButton_AboutToravi_clicked();
    void on_pushButton_logout_clicked();
    void on_pushButton_help_clicked();
    void on_pushButton_download_clicked();
    void on_pushButton_quit_clicked();

private:
    QWidgetAction *addEntry(QPushButton *button, const char *name, const QString &text);

    AboutToraviDlg *m_about;
    bool m_aboutRequested;
    NewTipButton *m_aboutButton = nullptr;
    // Set by the dialog's own close and update buttons while it runs.
    bool m_aboutClosed = false;
};

#endif // SYSTEMSETTING_H
