#ifndef DOWNLOADINFOBOTTOMWIDGET_H
#define DOWNLOADINFOBOTTOMWIDGET_H

#include <QWidget>

class QClickLabel;
class QMovie;

// The bottom bar's link to the running web downloads: an animated icon and
// "有%1个下载任务 >"; a click opens the download manager.
class DownloadInfoBottomWIdget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadInfoBottomWIdget(QWidget *parent = nullptr);

    void setDownloadNumer(int count);
    QString text() const;
    QClickLabel *iconLabel() const { return m_icon; }
    QClickLabel *infoLabel() const { return m_info; }

private slots:
    void onDownloadClicked();

private:
    void initControl();

    QClickLabel *m_icon = nullptr;
    QClickLabel *m_info = nullptr;
    QMovie *m_movie = nullptr;
};

#endif // DOWNLOADINFOBOTTOMWIDGET_H
