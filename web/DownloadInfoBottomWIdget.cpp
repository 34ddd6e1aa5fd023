/*
 * Builds a small clickable strip: an animated icon beside a line of text that states a download
 * count. The constructor lays out both labels and then hands over to initControl, which attaches
 * the animation and joins both labels' clicks to one slot. That slot opens the download page as a
 * tab and reports the click. The count comes from outside through setDownloadNumer; nothing here
 * counts downloads.
 */
#include "DownloadInfoBottomWIdget.h"

#include "WebResources.h"
#include "app/CommonMethod.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/QClickLabel.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QMovie>

DownloadInfoBottomWIdget::DownloadInfoBottomWIdget(QWidget *parent)
    : QWidget(parent)
{
    WebResources::ensureLoaded();
    setObjectName(QStringLiteral("DownloadInfoBottomWIdget"));
    setWindowTitle(QStringLiteral("DownloadInfoBottomWIdget"));
    resize(392, 45);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    m_icon = new QClickLabel(this);
    m_icon->setObjectName(QStringLiteral("iconLabel"));
    m_icon->setFixedSize(18, 18);
    m_icon->setCursor(Qt::PointingHandCursor);
    m_icon->setScaledContents(true);
    layout->addWidget(m_icon);
    m_info = new QClickLabel(this);
    m_info->setObjectName(QStringLiteral("infoLabel"));
    m_info->setCursor(Qt::PointingHandCursor);
    m_info->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_info->setStyleSheet(
        QStringLiteral("font-family:\"Microsoft YaHei\";font-size:12px;color:#007EFF;"));
    m_info->setText(QStringLiteral("有%1个下载任务 >"));
    layout->addWidget(m_info);
    initControl();
}

void DownloadInfoBottomWIdget::initControl()
{
    // QLabel does not take ownership of a movie, so the widget is made its parent and deletes it.
    // Scaling the frames to 18 by 18 matches the icon label's fixed size.
    m_movie = new QMovie(QStringLiteral(":/Resource/Common/download.gif"), QByteArray(), this);
    m_movie->setScaledSize(QSize(18, 18));
    m_icon->setMovie(m_movie);
    m_movie->start();
    connect(m_icon, &QClickLabel::clicked, this, &DownloadInfoBottomWIdget::onDownloadClicked);
    connect(m_info, &QClickLabel::clicked, this, &DownloadInfoBottomWIdget::onDownloadClicked);
}

void DownloadInfoBottomWIdget::setDownloadNumer(int count)
{
    // Starts from the template each time, since the label's own text has no %1 left after the
    // first call; 3 gives "有3个下载任务 >".
    m_info->setText(QStringLiteral("有%1个下载任务 >").arg(count));
}

QString DownloadInfoBottomWIdget::text() const
{
    return m_info->text();
}

void DownloadInfoBottomWIdget::onDownloadClicked()
{
    CommonMethod::getInstance()->addNewTabPage(PageDownload, QStringLiteral("下载管理"));
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("GZT"),
                                                        QStringLiteral("GZTCK"),
                                                        QStringLiteral("GZ01010013"),
                                                        QStringLiteral("工作台"),
                                                        QJsonObject());
}
