#ifndef PLAYMEDIAMANGER_H
#define PLAYMEDIAMANGER_H

#include <QHash>
#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QUrl>

class QMediaPlaylist;

enum mediaServiceType { msgMedia = 0, finishMedia = 1 };

// A small sound player that holds one sound per kind. Without an audio device the player only
// reports an error, which means no sound.
class playMediaManger : public QObject
{
    Q_OBJECT
public:
    explicit playMediaManger(QObject *parent = nullptr);

    bool addMedia(mediaServiceType type, const QString &path);
    bool clearCurrentMedia();
    QMediaPlayer *player() const { return m_player; }
    QMediaPlaylist *playlist() const { return m_playlist; }

signals:
    void mediaStatus(QMediaPlayer::MediaStatus status);

public slots:
    void startPlay(mediaServiceType type);
    void stopPlay();
    void setVolume(int volume);
    void OnmediaStatusChanged(QMediaPlayer::MediaStatus status);

private:
    int positionOf(const QUrl &url) const;

    QMediaPlayer *m_player;
    QMediaPlaylist *m_playlist;
    QHash<int, QUrl> m_sources;
};

#endif // PLAYMEDIAMANGER_H
