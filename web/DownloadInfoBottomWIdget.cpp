#include "DownloadInfoBottomWIdget.h"

DownloadInfoBottomWIdget::DownloadInfoBottomWIdget(QWidget *parent)
    : QLabel(parent)
{
    setDownloadNumer(0);
}

void DownloadInfoBottomWIdget::setDownloadNumer(int count)
{
    setText(QStringLiteral("有%1个下载任务 >").arg(count));
}
