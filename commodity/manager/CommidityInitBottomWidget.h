#ifndef COMMIDITYINITBOTTOMWIDGET_H
#define COMMIDITYINITBOTTOMWIDGET_H

#include <QString>
#include <QStringList>
#include <QWidget>

class CircleProgressLabel;
class QLabel;
class QPushButton;

// The goods part of the main window's bottom bar: whether the products are being downloaded,
// when they were last brought up to date, a stop button and the over-limit warning.
class CommidityInitBottomWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommidityInitBottomWidget(QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_msg; }
    QLabel *limitLabel() const { return m_limit; }
    QPushButton *pauseButton() const { return m_pause; }
    CircleProgressLabel *progress() const { return m_progress; }

    // What the merchant is told of a download that a fault stopped (goodsApi::DownloadStop).
    static QString stopText(int reason);

private slots:
    void onPauseBtnClicked(bool checked);
    void onMainProductListFinshed(int op_code, QString time, int start_flag, int finish_flag);
    void onDataOverLimit(int limit);
    void onDownloadStopped(int reason);

private:
    void initBottomWidgetData();
    QStringList getLastMainProductModifyTime();
    // The time of the last run that finished, or "暂无" when none did.
    static QString lastGoodUpdate();
    static QString failedText();
    // Shows the notice of a full download still to be finished; false when there is none.
    bool showUnfinishedNotice();
    void runningLook();
    void idleLook();

    QLabel *m_msg = nullptr;
    CircleProgressLabel *m_progress = nullptr;
    QPushButton *m_pause = nullptr;
    QLabel *m_limit = nullptr;
};

#endif // COMMIDITYINITBOTTOMWIDGET_H
