#ifndef DOWNLOADINFOBOTTOMWIDGET_H
#define DOWNLOADINFOBOTTOMWIDGET_H

#include <QLabel>

// The bottom bar's link to the running web downloads.
class DownloadInfoBottomWIdget : public QLabel
{
    Q_OBJECT
public:
    explicit DownloadInfoBottomWIdget(QWidget *parent = nullptr);

    void setDownloadNumer(int count);
};

#endif // DOWNLOADINFOBOTTOMWIDGET_H
