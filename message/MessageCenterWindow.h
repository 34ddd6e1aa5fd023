#ifndef MESSAGECENTERWINDOW_H
#define MESSAGECENTERWINDOW_H

#include "MsgCenterProc.h"
#include "widgets/BasicWindow.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class MsgCenterBodyWidget;
class MsgCenterLoadStatus;
class QButtonGroup;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The stand-alone message center: the account, the total of unread messages, mark-all-read and
// the subscription settings in its header; one button per category on the left and the
// selected category's page on the right.
class MessageCenterWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit MessageCenterWindow(const QString &name = QStringLiteral("MessageCenterWindow"),
                                 QWidget *parent = nullptr);

    void setAllUneadMsgCount(qint64 count);
    void setMsgCenterTitleName(const QString &name);
    void setBodyWidget(const QVector<MsgNameType> &categories);
    void addOneItemWidget(const QString &name, const QJsonObject &category);
    void removeAllSubWidget();
    void initMessageInfoData();
    void setTitleWidget(const QString &title, const QString &icon);
    void queryCurrentWidgetData();

    int currentIndex() const { return m_currentIndex; }
    QList<MsgCenterBodyWidget *> bodies() const { return m_msgCenterBodylst; }

signals:
    void signalReadAllClicked();

public slots:
    void setCurrentWidget(int index);
    void onReadAllBtnClicked(bool checked = false);
    void onNewsFeedBtnClicked(bool checked = false);
    void onUpdateUnreadCount();
    void onMsgNumResult(int query_flag, int msg_type = 1, qint64 msg_data = 0);
    void updateLeftUnreadNumber(int query_flag, int msg_type, qint64 count, bool is_push);
    void openSelectedMsgTypeWidget(const QString &code);
    // The retry link of the load status that stands in for the categories.
    void onLinkClicked(const QString &link);

private:
    void onAllReadResult(bool ok);
    void queryCounts();
    void onCountsFailed(bool timedOut);

    QList<MsgCenterBodyWidget *> m_msgCenterBodylst;
    QMap<QString, MsgCenterBodyWidget *> m_pages;
    QButtonGroup *m_group = nullptr;
    int m_currentIndex = 0;
    // A category asked for before the categories arrived; selected once they do.
    QString m_pendingCode;
    MsgCenterProc *m_proc = nullptr;

    QLabel *m_titleLabel = nullptr;
    QLabel *m_unreadLabel = nullptr;
    QToolButton *m_readAllBtn = nullptr;
    // Said in the header when the server did not take the all-read report.
    QLabel *m_readAllFailed = nullptr;
    bool m_readAllPending = false;
    QToolButton *m_newsFeedBtn = nullptr;
    QVBoxLayout *m_leftLayout = nullptr;
    QStackedWidget *m_rightWidget = nullptr;
    // Holds the categories' pages, or the load status while there are none to show.
    QStackedWidget *m_rightArea = nullptr;
    MsgCenterLoadStatus *m_loadStatus = nullptr;
    bool m_countsPending = false;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
};

#endif // MESSAGECENTERWINDOW_H
