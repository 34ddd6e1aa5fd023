#ifndef COMMODITYCHOOSEVIDEO_H
#define COMMODITYCHOOSEVIDEO_H

#include "widgets/BasicWindow.h"

#include <QByteArray>
#include <QStringList>
#include <QUrl>
#include <QVector>

class QJsonObject;
class PhotoDisplay;
class PageWidget;
class QListWidget;
class QVBoxLayout;
class SearchLineLeft;

struct videoClassifyStr
{
    QString classifysCode;
    QString classifysName;
    QString createDate;
    QString count;
};

struct VideoFileData
{
    QString videoCode, videoName, videoUrl, videoCover, createDate, videoTime, videoSize,
        videoUrlMobile, mp4Url, videoSizeKb, videoUrlId, videoStatus, second, mpfourUrl,
        videoStatusName, operation;
};

// The video picker "选择视频": the shop's videos of status "4" by category or name.
// exec() answers 1 when "确定" was pressed.
class CommodityChooseVideo : public BasicWindow
{
    Q_OBJECT
public:
    CommodityChooseVideo(const QString &windowName, QWidget *parent = nullptr);

    // The cover picture's address of the chosen video (not a playable address) and its code.
    QString getVideoURL() const { return m_videoUrl; }
    QString getVideoCode() const { return m_videoCode; }

    // A page of the list never asks for more than this many videos; the pager reaches the rest.
    static constexpr int MaxPageSize = 100;

    QListWidget *listWidget() const { return m_listWidget; }
    QWidget *categoryColumn() const { return m_buttonArea; }
    SearchLineLeft *searchLine() const { return m_searchLine; }
    PageWidget *pager() const { return m_pager; }
    const QVector<PhotoDisplay *> &tiles() const { return m_videoDisplayList; }
    const QVector<videoClassifyStr> &categories() const { return m_videoClassifyList; }
    int selectedIndex() const { return m_selectedIndex; }

public slots:
    void onSaveBtnClicked();
    void onCancelBtnClicked();
    void onMsgLabelClicked();
    void clickedListWidgetItem(int index);
    void onsearch(QString text);
    void on_searchpushButton_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initData();
    void initUI();
    void getVideoCate();
    void categoriesAnswered(const QJsonObject &root);
    void getVideoCount();
    void initgetVideo();
    void getVideo();
    // A new list (a category, a search, the first list) starts at its first page.
    void getFirstPage();
    void onPageSelected(int page);
    void showPages(const QJsonObject &result);
    void videosAnswered(const QJsonObject &root);
    void countAnswered(int index, const QString &count);
    void initVideoleftWidget();
    void setVideoListWidget();

    QString m_basePath;
    QVector<videoClassifyStr> m_videoClassifyList;
    QVector<VideoFileData> m_videoList;
    QVector<PhotoDisplay *> m_videoDisplayList;
    QString m_queryVideoStatus, m_queryClassifyCode, m_queryVideoCode, m_queryVideoName,
        m_queryVideoUrlId, m_queryPage, m_queryPageSize;
    int m_countRound = 0;
    QVector<bool> m_countDone;
    int m_countReplyNum = 0;
    bool m_buttonsBuilt = false;
    int m_listRequest = 0; // the list request now current; earlier ones are superseded
    int m_listPageSize = 0; // the page size the current list request asked for
    QString m_totalCount;
    QString m_videoUrl;
    QString m_videoCode;
    int m_selectedIndex = -1;

    QListWidget *m_listWidget = nullptr;
    QWidget *m_buttonArea = nullptr;
    QVBoxLayout *m_buttonLayout = nullptr;
    SearchLineLeft *m_searchLine = nullptr;
    PageWidget *m_pager = nullptr;
};

#endif // COMMODITYCHOOSEVIDEO_H
