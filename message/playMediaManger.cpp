#include "playMediaManger.h"

#include <QDebug>
#include <QMediaPlaylist>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QUrl>

namespace {

// One line per kind of failure and process: a sound that cannot play fails the same way at
// every push.
void logOnce(QMediaPlayer::Error error)
{
    static QMutex mutex;
    static QSet<int> logged;
    QMutexLocker lock(&mutex);
    if (logged.contains(int(error)))
        return;
    logged.insert(int(error));
    qDebug() << "playMediaManger: no sound," << error;
}

} // namespace

playMediaManger::playMediaManger(QObject *parent)
    : QObject(parent)
    , m_player(new QMediaPlayer(this))
    , m_playlist(new QMediaPlaylist(this))
{
    m_player->setPlaylist(m_playlist);
    m_player->setVolume(100);
    m_playlist->setCurrentIndex(-1);
    m_playlist->setPlaybackMode(QMediaPlaylist::Sequential);
    connect(
        m_player, &QMediaPlayer::mediaStatusChanged, this, &playMediaManger::OnmediaStatusChanged);
    connect(m_player,
            QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error),
            this,
            [](QMediaPlayer::Error error) { logOnce(error); });
}

bool playMediaManger::addMedia(mediaServiceType type, const QString &path)
{
    return m_playlist->insertMedia(int(type), QMediaContent(QUrl::fromLocalFile(path)));
}

bool playMediaManger::clearCurrentMedia()
{
    return m_playlist->removeMedia(0);
}

void playMediaManger::startPlay(mediaServiceType type)
{
    // Without a multimedia back end nothing can play; asking would only report it again.
    if (m_player->availability() == QMultimedia::ServiceMissing) {
        logOnce(QMediaPlayer::ServiceMissingError);
        return;
    }
    m_playlist->setCurrentIndex(int(type));
    qDebug() << "playMediaManger::startPlay: " << m_playlist->currentMedia().request().url();
    m_player->play();
}

void playMediaManger::stopPlay()
{
    m_player->stop();
}

void playMediaManger::setVolume(int volume)
{
    m_player->setVolume(qBound(0, volume, 100));
}

void playMediaManger::OnmediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    emit mediaStatus(status);
}
