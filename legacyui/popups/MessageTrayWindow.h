/*
 * Declares the tray pop-up, whose state is a newest-first message list and a page number counted
 * from 1. To show a new message, store it with SetWindowData, set the page, then call
 * DisplayBodyDataWidget with the message of that page.
 */
#ifndef MESSAGETRAYWINDOW_H
#define MESSAGETRAYWINDOW_H

#include "widgets/BasicWindow.h"
#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QJsonObject>
#include <QList>
#include <QMediaPlayer>

class QClickLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class playMediaManger;

// The small pop-up in the bottom-right corner that shows pushed messages one at a time and
// keeps the newest ten for paging.
class MessageTrayWindow : public BasicWindow
{
    Q_OBJECT
public:
    // CloseAfterMs is 30 seconds without paging, a detail click or a newly displayed message.
    enum { MaxMessages = 10, CloseAfterMs = 30000 };

    explicit MessageTrayWindow(const QString &name, QWidget *parent = nullptr);
    ~MessageTrayWindow() override;

    void SetWindowData(const QJsonObject &message);
    void DisplayBodyDataWidget(const QJsonObject &message);
    // False when the sound is switched off for the account.
    bool playPopMsgVideo();
    void setPageBtnStatus();

    int currentPage() const { return m_curPage; }
    // Sets the number only, without a range check or redraw; setPageBtnStatus later lowers a value
    // above the count.
    void setCurrentPage(int page) { m_curPage = page; }
    int messageCount() const { return m_msgCount; }
    QList<QJsonObject> storedMessages() const { return m_messages; }
    QTimer *closeTimer() const { return m_closeTimer; }
    playMediaManger *player() const { return m_player; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onpreviousBtnClicked();
    void onnextPageBtnClicked();
    void onDetailBtnClicked();
    // Connected by its name, so it must keep matching the button's object name "sysClose".
    void on_sysClose_clicked();
    void onskinSetting(HomeFrameDataStr::skinColorStr colorStr);
    void onmediaStatus(QMediaPlayer::MediaStatus status);

private:
    void initControl();
    void initTitleWidget(const QString &name);
    void initWindowPosAnimation();
    void restartCloseTimer();
    void showPage(int page);

    int m_curPage = 1;
    // Follows the size of m_messages from the first SetWindowData call on.
    int m_msgCount = MaxMessages;
    Rt9GridImage m_shadow;
    // Newest first, with at most MaxMessages entries.
    QList<QJsonObject> m_messages;
    QTimer *m_closeTimer;
    playMediaManger *m_player;

    QWidget *m_titleBar = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_sysClose = nullptr;
    QWidget *m_bodyWidget = nullptr;
    QHBoxLayout *m_bodyLayout = nullptr;
    QPushButton *m_detailBtn = nullptr;
    QClickLabel *m_previousPage = nullptr;
    QLabel *m_pageNum = nullptr;
    QClickLabel *m_nextPage = nullptr;
    // Lets the close button cut the skin signal without touching other connections.
    QMetaObject::Connection m_skinConnection;
};

#endif // MESSAGETRAYWINDOW_H
