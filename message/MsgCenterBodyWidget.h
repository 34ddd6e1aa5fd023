#ifndef MSGCENTERBODYWIDGET_H
#define MSGCENTERBODYWIDGET_H

#include "MsgCenterLoadStatus.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class MsgCenterDetailItem;
class MsgCenterProc;
class MsgCenterTitleItem;
class MsgCenterTitleWidget;
class QLabel;
class QPushButton;
class QStackedWidget;

// The button data of one message category.
struct MsgCategoryData
{
    QString categoryCode;
    QString iconUrl;
    QString categoryName;
    qint64 unreadNum = 0;
    QString isTop;
    int type = 0;
};

// One category of the message center: its button in the left column and the page of its
// messages, fetched a page at a time, with previous and next buttons.
class MsgCenterBodyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MsgCenterBodyWidget(QWidget *parent = nullptr);

    void setLeftBtnData(const QJsonObject &category);
    void setLeftButtonText(unsigned long long count);
    QPushButton *getLeftButton() const { return m_leftButton; }
    MsgCategoryData getBtnData() const { return m_data; }
    QString getCategoryCode() const { return m_data.categoryCode; }
    QString getCategoryName() const { return m_data.categoryName; }
    qint64 getUnreadMsgCount() const { return m_data.unreadNum; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }

    void queryMessageInfoData();
    void setMsgLoadStatus(eLoadStatus status);
    void initLoadStatus();
    void initTreeWidget();
    void initMessageInfoData();
    void setDataPageIndex();
    void reduceUnreadCount();
    void updateLeftBtnUnreadNum();

signals:
    void signalUpdateUnreadCount();

public slots:
    void onMsgsCenList(int flag, QString name, int page, int pageCount);
    void onMsgsCenListFailed(const QString &name, int page);
    void onLinkClicked(const QString &text);
    void onpreviousBtnClicked();
    void onnextPageBtnClicked();
    void onTitleItemClicked(QWidget *row);
    void onReadAllClicked();

private:
    void setPageData(const QJsonArray &messages);
    void setRightNewWidgetData(const QJsonObject &message);
    void setRightOldWidgetData(const QJsonObject &message);
    void setToraviAnnouncementData(const QJsonObject &message);
    void
    setRightCommonWidget(const QJsonObject &message, const QJsonArray &lines, const QString &title);
    void skipMessage(const QJsonObject &message);
    void setPageBtnStatus();
    void lowerUnreadCount();
    void animateRow(MsgCenterTitleItem *row, MsgCenterDetailItem *detail);
    static bool isRead(const QJsonObject &message);

    MsgCategoryData m_data;
    int m_currentPage = 1;
    int m_pageCount = 1;
    int m_pageFormat = -1;
    // The page whose query is unanswered, 0 when none is.
    int m_pendingPage = 0;
    QList<QPointer<MsgCenterTitleItem>> m_rows;
    qint64 m_pageUnread = 0;
    QPushButton *m_leftButton = nullptr;
    MsgCenterLoadStatus *m_loadStatus = nullptr;
    MsgCenterTitleWidget *m_titleWidget = nullptr;
    QObject *m_window = nullptr;
    MsgCenterProc *m_proc = nullptr;
    QStackedWidget *m_stack = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QLabel *m_pageNum = nullptr;
};

#endif // MSGCENTERBODYWIDGET_H
