#ifndef TESTNETDLG_H
#define TESTNETDLG_H

#include <QDialog>
#include <QEvent>
#include <QMap>
#include <QStringList>
#include <QVector>

class BgSetting;
class CustomWinAdjust;
class GetTestInfo;
class Rt9GridImage;
namespace Ui {
class TestNetDlg;
}

// "检测网络": pings the platform's servers, shows the local and the outside address and tests
// an address the user types; "复制" puts a plain-text report on the clipboard. Constructed
// without a parent and run with exec(); the worker starts with the window.
class TestNetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TestNetDlg(QWidget *parent = nullptr);
    ~TestNetDlg() override;

    // The seven servers of the ping table, top to bottom.
    static QStringList pingHosts();

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void localInfo(QMap<int, QVector<QStringList>> cur_local_info);
    void outIpInfo(int info_type, QStringList ip_text);
    void pingOriginalText(QStringList ping_texts);

signals:
    void adjustParas(int main_status);
    void testInfo(QStringList ip_text, QMap<QString, QStringList> cur_local_info);
    void closeDlg();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pushButton_close_clicked();
    void on_pushButton_min_clicked();
    void on_pushButton_close_2_clicked();
    void on_pushButton_copy_clicked();
    void on_stackedWidget_currentChanged(int index);
    void on_pushButton_test_clicked();
    void on_pushButton_refresh_clicked();
    void on_lineEdit_test_url_returnPressed();

private:
    void initSetting();
    void initStyle();
    void initTable();
    void initGif();
    void initShadow();
    void initCopyPb();
    void initClosePb();
    void initLoad();
    void initPingNormal();
    void initHttpTest();
    void getIps();
    void initLogStyle(QWidget *widget, QVector<QEvent::Type> events, QStringList styles);
    void copyAllData(QString &text);
    void copyTableData(QString &text);
    void switchPage();

    Ui::TestNetDlg *ui = nullptr;
    Rt9GridImage *m_shadow = nullptr;
    CustomWinAdjust *m_adjust = nullptr;
    GetTestInfo *m_testInfo = nullptr;
    BgSetting *m_buttonStyles = nullptr;
    QStringList m_pingTexts;
};

#endif // TESTNETDLG_H
