#ifndef DOANLOADPOPWINDOW_H
#define DOANLOADPOPWINDOW_H

#include "webDownloadRecord.h"
#include "widgets/BasicWindow.h"

#include <QList>

class DownloadInfoItem;
class QClickLabel;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTimer;

// "下载提醒": slides up at the bottom right when web downloads end, one ended download a page,
// newest first, and slides away by itself 30 seconds after the last change.
class DoanloadpopWIndow : public BasicWindow
{
    Q_OBJECT
public:
    enum { CloseIntervalMs = 30000 };

    explicit DoanloadpopWIndow(QWidget *parent = nullptr);

    void onNewDownloadItem(const DownloadItemInfo_t &item);
    void startWindowPosAnimation();
    void reStartWindowPosAnimation();
    bool isHide() const;
    int currentPage() const { return m_page; }
    int itemCount() const { return m_count; }
    QList<DownloadItemInfo_t> items() const { return m_items; }
    QTimer *closeTimer() const { return m_closeTimer; }
    QPropertyAnimation *slideIn() const { return m_showAnimation; }
    QPropertyAnimation *slideOut() const { return m_hideAnimation; }
    QPoint shownPos() const;
    QPoint hiddenPos() const;

private slots:
    void onpreviousBtnClicked();
    void onnextPageBtnClicked();
    void onDetailBtnClicked();
    void onOpenBtnClicked();
    void onOpenFolderBtnClicked();
    void onRetryDownloadClicked();
    void closeWindowAnimation();
    void onCloseDownloadItem(QString fileId);

private:
    void buildForm();
    void initControl();
    void setPageBtnStatus();
    void setCurpageData();
    DownloadItemInfo_t getCurItemInfo() const;
    void updateCloseTimer();
    void report(const char *element);

    int m_page = 1;
    int m_count = 1;
    QTimer *m_closeTimer = nullptr;
    QPropertyAnimation *m_showAnimation = nullptr;
    QPropertyAnimation *m_hideAnimation = nullptr;
    QList<DownloadItemInfo_t> m_items;

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    DownloadInfoItem *m_info = nullptr;
    QPushButton *m_openFile = nullptr;
    QPushButton *m_retry = nullptr;
    QPushButton *m_openFolder = nullptr;
    QPushButton *m_detail = nullptr;
    QClickLabel *m_previous = nullptr;
    QLabel *m_pageNum = nullptr;
    QClickLabel *m_next = nullptr;
};

#endif // DOANLOADPOPWINDOW_H
