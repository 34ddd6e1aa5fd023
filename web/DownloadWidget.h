#ifndef DOWNLOADWIDGET_H
#define DOWNLOADWIDGET_H

#include "webDownloadAccess.h"

#include <QPointer>
#include <QTime>
#include <QWebEngineDownloadItem>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// One row of the download manager: a web download's name, state, live progress and the actions
// that fit its state.
class DownloadWidget : public QWidget
{
    Q_OBJECT
public:
    DownloadWidget(const DownloadRecordStr &record, QWidget *parent);

    DownloadRecordStr record() const { return m_record; }
    QWebEngineDownloadItem *liveItem() const { return m_item; }
    static QString timeRemaining(double bytesLeft, double bytesPerSecond);

signals:
    void removeClicked(DownloadWidget *row);

public slots:
    void onUpdateDownloadInfo(qlonglong bytesReceived, qlonglong bytesTotal);
    void onDownloadEnded(const QString &recordId, bool completed, const QString &failure);
    void onDownloadBtnClicked();
    void onUpdateDownloadFileInfo(QString recordId, QString filePath, qlonglong fileSize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUi(const DownloadRecordStr &record);
    void followItem(QWebEngineDownloadItem *item);
    void setFileNameText(const QString &path);
    void setDownloadingUi();
    void setDownloadPauseUi(int percent);
    void setDownloadFailUi(const QString &failure = QString());
    void setDownloadSucUi();
    void setRetryUi();
    void initProgressBar();
    QPushButton *makeButton(const QString &text);
    void restartDownload();
    void removeRecord();
    void strikeOutName();
    void report(const char *element);

    QLabel *m_fileName = nullptr;
    QWidget *m_downloading = nullptr;
    QLabel *m_speed = nullptr;
    QLabel *m_fileSize = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_state = nullptr;
    QLabel *m_close = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_retry = nullptr;
    QLabel *m_reveal = nullptr;
    QLabel *m_deleteFile = nullptr;
    QPointer<QWebEngineDownloadItem> m_item;
    DownloadRecordStr m_record;
    QTime m_speedClock;
    QString m_buttonStyle;
    QTime m_updateClock;
    qint64 m_baseline = 0;
    bool m_firstNotice = true;
};

#endif // DOWNLOADWIDGET_H
