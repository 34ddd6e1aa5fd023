#ifndef LOGINSETTINGDLG_H
#define LOGINSETTINGDLG_H

#include <QDialog>

class QStackedWidget;

// The system settings dialog of the tray menu. So far it holds its four pages (general, network,
// files, sound) and the run's automatic-login flag; the pages' contents are still to come.
class LoginSettingDlg : public QDialog
{
    Q_OBJECT
public:
    explicit LoginSettingDlg(QWidget *parent = nullptr);

    // Only clears the flag: a run that did not begin with an automatic login never offers it.
    void setAutorun(bool autorun);
    // 0 general, 1 network, 2 files, 3 sound; any other index changes nothing.
    void setIndex(int index);

    // While true, this run's automatic login may still be switched off; never set back to true.
    static bool is_autorun;

private:
    QStackedWidget *m_pages = nullptr;
};

#endif // LOGINSETTINGDLG_H
