#ifndef ANIMATIONICON_H
#define ANIMATIONICON_H

#include <QPixmap>
#include <QVariant>
#include <QWidget>

class QLabel;

// The large round avatar of the login page: it shrinks when clicked, after which the strip of
// saved accounts takes its place, and grows again when an account has been chosen.
class AnimationIcon : public QWidget
{
    Q_OBJECT
public:
    explicit AnimationIcon(QWidget *parent = nullptr);

    // 0 shrinks the avatar, 1 grows it; any other value shrinks it.
    void startAnimation(int direction);
    void DisableAnimation(bool disable);
    void getRoundPixMap(QPixmap &out);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *maskLabel() const { return m_maskLabel; }
    int iconSize() const { return m_iconSize; }

signals:
    void AnimationFinished();

public slots:
    void onValueChanged(QVariant value);
    void onFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iconSize = 100;
    bool m_maskAllowed = true;
    bool m_animationDisabled = false;
    bool m_finishedForward = false;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_maskLabel = nullptr;
};

#endif // ANIMATIONICON_H
