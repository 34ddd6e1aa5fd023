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
    // One sound per call, never the next kind's after it.
    m_playlist->setPlaybackMode(QMediaPlaylist::CurrentItemOnce);
    connect(
        m_player, &QMediaPlayer::mediaStatusChanged, this, &playMediaManger::OnmediaStatusChanged);
    connect(m_player,
            QOverload<QMediaPlayer::Error>::of(&QMediaPlayer::error),
            this,
            [](QMediaPlayer::Error error) { logOnce(error); });
}

bool playMediaManger::addMedia(mediaServiceType type, const QString &path)
{
    // A kind's sound goes where the list has room: a list that holds only the finish sound has
    // it at position 0, not at its kind's number.
    const QUrl url = QUrl::fromLocalFile(path);
    m_sources.insert(int(type), url);
    if (positionOf(url) >= 0)
        return true;
    return m_playlist->addMedia(QMediaContent(url));
}

int playMediaManger::positionOf(const QUrl &url) const
{
    for (int i = 0; i < m_playlist->mediaCount(); ++i) {
        if (m_playlist->media(i).request().url() == url)
            return i;
    }
    return -1;
}

bool playMediaManger::clearCurrentMedia()
{
    const int current = m_playlist->currentIndex();
    return m_playlist->removeMedia(current < 0 ? 0 : current);
}

void playMediaManger::startPlay(mediaServiceType type)
{
    const QUrl url = m_sources.value(int(type));
    int position = url.isEmpty() ? -1 : positionOf(url);
    // Taken off the list after it last played: the kind's sound goes back on.
    if (position < 0 && !url.isEmpty() && m_playlist->addMedia(QMediaContent(url)))
        position = m_playlist->mediaCount() - 1;
    if (position < 0) {
        qDebug() << "playMediaManger::startPlay: no sound of kind" << int(type);
        return;
    }
    m_playlist->setCurrentIndex(position);
    qDebug() << "playMediaManger::startPlay: " << m_playlist->currentMedia().request().url();
    // Without a multimedia back end nothing can play; asking would only report it again.
    if (m_player->availability() == QMultimedia::ServiceMissing) {
        logOnce(QMediaPlayer::ServiceMissingError);
        return;
    }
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
