#ifndef COMMONTIPSWINDOW_H
#define COMMONTIPSWINDOW_H

#include <QWidget>

class QLabel;
class QPushButton;

// A one-time guide bubble inside a page; whether it was seen is kept per page key in the
// account's "PageInfo/commoninfo.ini".
class CommonTipsWindow : public QWidget
{
    Q_OBJECT
public:
    static CommonTipsWindow *
    showCommonTipsWindow(QWidget *parent, const QString &pageKey, const QString &text);
    static QString configFile();
    static const char *const guideVersion;

    CommonTipsWindow(const QString &pageKey, QWidget *parent);

    void setTips(const QString &text);
    void setTipsVisibleforConfig(bool seen);

public slots:
    void onOkBtnClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_pageKey;
    QLabel *m_tipLabel = nullptr;
    QPushButton *m_okBtn = nullptr;
};

#endif // COMMONTIPSWINDOW_H
