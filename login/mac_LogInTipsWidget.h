#ifndef MAC_LOGINTIPSWIDGET_H
#define MAC_LOGINTIPSWIDGET_H

#include "widgets/Rt9GridImage.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>

class QLabel;
class QTimer;

namespace Ui {
class mac_LogInTipsWidget;
}

// The login window's small dialog: asks for an image captcha or an SMS code and shows login
// errors. It reports what the user did through its signals and never talks to the server.
class mac_LogInTipsWidget : public QDialog
{
    Q_OBJECT
public:
    explicit mac_LogInTipsWidget(QWidget *parent = nullptr);
    ~mac_LogInTipsWidget() override;

    void showImgVerifyDlg(const QByteArray &data);
    void setImgVerifyErrorMsg(const QString &text);
    void showPhoneVerifyDLg(const QString &text);
    void setPhoneVerifyErrorMsg(const QString &text);
    void showErrorMsgDlg(const QString &text,
                         const QString &heading = QStringLiteral("登录失败！"));

    // The send-code button's countdown, one step a second.
    QTimer *resendTimer() const { return m_resendTimer; }

signals:
    void sig_Img_Verify(QString sImgVerify);
    void sig_Phone_Verify(QString sPhoneVerify);
    void sig_getPhoneVerifyCode();
    void sig_freshImgVerify();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_5_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_clicked();
    void on_pushButton_4_clicked();

private:
    void countdownStep();
    // The whole text, on as many lines as it takes.
    void setWholeText(QLabel *label, const QString &text);

    Ui::mac_LogInTipsWidget *ui;
    QPoint m_dragPosition;
    Rt9GridImage m_shadow;
    QTimer *m_resendTimer = nullptr;
    int m_countdown = 60;
    bool m_codeRequested = false;
    int m_formHeight = 0;
    int m_bodyHeight = 0;
    QHash<QWidget *, QRect> m_formPlaces;
    QHash<QLabel *, QList<QWidget *>> m_below;
};

#endif // MAC_LOGINTIPSWIDGET_H
