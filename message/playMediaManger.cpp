#include "playMediaManger.h"

#include <QDebug>
#include <QMediaPlaylist>
#include <QUrl>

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
            [](QMediaPlayer::Error error) { qDebug() << "playMediaManger: no sound," << error; });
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
