#ifndef PLAYMEDIAMANGER_H
#define PLAYMEDIAMANGER_H

#include <QMediaPlayer>
#include <QObject>
#include <QString>

class QMediaPlaylist;

enum mediaServiceType { msgMedia = 0, finishMedia = 1 };

// A small sound player whose playlist positions are the kinds of sound. Without an audio
// device the player only reports an error, which means no sound.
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
    QMediaPlayer *m_player;
    QMediaPlaylist *m_playlist;
};

#endif // PLAYMEDIAMANGER_H
