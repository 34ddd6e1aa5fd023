#ifndef DOWNLOADMANAGERWIDGET_H
#define DOWNLOADMANAGERWIDGET_H

#include <QWidget>

// Entry point of the page "下载管理"; the page itself comes with its own subsystem.
class DownloadManagerWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadManagerWidget(QWidget *parent = nullptr);
};

#endif // DOWNLOADMANAGERWIDGET_H
