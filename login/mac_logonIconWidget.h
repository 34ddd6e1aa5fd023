#ifndef MAC_LOGONICONWIDGET_H
#define MAC_LOGONICONWIDGET_H

#include <QWidget>

class AllIconWidget;
class AnimationIcon;
class QStackedWidget;

// The account area of the password page: the large avatar of the current account (page 0) and,
// once it has shrunk, the strip of saved accounts (page 1).
class mac_logonIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit mac_logonIconWidget(QWidget *parent = nullptr);

    QStackedWidget *pages() const { return m_pages; }
    AnimationIcon *animationIcon() const { return m_animationIcon; }
    AllIconWidget *allIconWidget() const { return m_allIcons; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showLargeAvatar();

    QStackedWidget *m_pages = nullptr;
    AnimationIcon *m_animationIcon = nullptr;
    AllIconWidget *m_allIcons = nullptr;
};

#endif // MAC_LOGONICONWIDGET_H
