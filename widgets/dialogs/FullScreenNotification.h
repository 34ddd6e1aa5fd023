#ifndef FULLSCREENNOTIFICATION_H
#define FULLSCREENNOTIFICATION_H

#include <QWidget>

class QPropertyAnimation;

// The dark hint "按ESC即可退出全屏模式" that fades in near the top of a full-screen web page and
// fades out after five seconds.
class FullScreenNotification : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ getOpacity WRITE setOpacity)
public:
    explicit FullScreenNotification(QWidget *parent);

    void show();
    void hide();
    QPropertyAnimation *fadeInAnimation() const { return m_fadeIn; }
    QPropertyAnimation *fadeOutAnimation() const { return m_fadeOut; }

public slots:
    void fadeIn();
    void fadeOut();
    void fadeOutFinished();
    double getOpacity() const { return m_opacity; }
    void setOpacity(double opacity);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPropertyAnimation *m_fadeOut = nullptr;
    QPropertyAnimation *m_fadeIn = nullptr;
    QSize m_size {178, 52};
    QPoint m_pos;
    double m_opacity = 0;
};

#endif // FULLSCREENNOTIFICATION_H
