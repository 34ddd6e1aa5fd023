#ifndef LOGINSETTINGDLG_H
#define LOGINSETTINGDLG_H

#include "net/NetWorkProc.h"
#include "widgets/Rt9GridImage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TitleBarWidget;

// "系统设置" of the tray menu: automatic login, the program-wide proxy, the two sound switches
// and the download folder. OK and Cancel only hide it; its close button finishes it.
class LoginSettingDlg : public QDialog
{
    Q_OBJECT
public:
    enum settingpage { PageCommon = 0, PageNetwork = 1, PageFile = 2, PageVoice = 3 };

    explicit LoginSettingDlg(QWidget *parent = nullptr);

    // Only clears the flag: a run that did not begin with an automatic login never offers it.
    void setAutorun(bool autorun);
    // 0 general, 1 network, 2 files, 3 sound; any other index changes nothing.
    void setIndex(int index);
    // The last failure a save told; empty while none was.
    QString failure() const { return m_failure; }

    // While true, this run's automatic login may still be switched off; never set back to true.
    static bool is_autorun;

    QString readDataPath() const;

signals:
    void closeWindow();

public slots:
    void on_pushButton_min_clicked();
    void on_pushButton_close_clicked();
    void on_pushButton_apply_clicked();
    void on_pushButton_ok_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_common_clicked();
    void on_pushButton_network_clicked(bool checked);
    void on_pushButton_file_clicked();
    void on_pushButton_voice_clicked();
    void on_comboBox_proxyselect_currentIndexChanged(int index);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_checkBox_autostart_clicked(bool checked);
    void onDownloadDirBtnCLicked();
    // The proxy test and the network diagnosis.
    void onAgencySetBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void InitTitle();
    void InitBroadside();
    void InitBottomButton();
    void InitNormalWidget();
    void setUiStyle();
    void InitProxyData();
    void readVoice();
    // Saves the page; false, having said why, when the settings did not reach the disk.
    bool recordSetting();
    // A typed proxy that cannot work refuses the whole save.
    bool proxyAccepted();
    void setRegValue();
    void cancelAutoLogin();
    void autoLoginTest();
    void setProxSatus(bool enabled);
    void setAddrLimit();
    void onClickBroadSideProc(QPushButton *button, settingpage page);
    // Runs a folder chooser starting at start; an empty text when cancelled.
    QString chooseFolder(const QString &start, const QString &name);

    proxypara_t proxypara;
    QString m_sideStyle;
    QPushButton *m_highlighted = nullptr;
    settingpage m_highlightedPage = PageCommon;
    Rt9GridImage m_background;
    bool showFailure(const QString &text);
    QString m_failure;

    TitleBarWidget *m_title = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_common = nullptr;
    QPushButton *m_network = nullptr;
    QPushButton *m_voice = nullptr;
    QPushButton *m_file = nullptr;
    QCheckBox *m_autostart = nullptr;
    QComboBox *m_proxyType = nullptr;
    QLineEdit *m_server = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_domain = nullptr;
    QLineEdit *m_personDir = nullptr;
    QLineEdit *m_downloadDir = nullptr;
    QCheckBox *m_msgVoice = nullptr;
    QCheckBox *m_inOutVoice = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_apply = nullptr;
    QList<QLabel *> m_headings;
};

#endif // LOGINSETTINGDLG_H
