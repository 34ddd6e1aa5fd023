#ifndef UPDATER_IMAGEVIEWLABEL_H
#define UPDATER_IMAGEVIEWLABEL_H

#include <QLabel>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QHBoxLayout;
class QVariantAnimation;
class QPushButton;
class QTimer;

namespace Updater {

// The banner carousel at the top of the update window: pictures slide in every 5 seconds,
// small page buttons jump to one.
class ImageViewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ImageViewLabel(QWidget *parent = nullptr);

    void addImage(const QStringList &paths);
    int getImageCount() const;
    void startPlayImage(int interval);
    // Back to no pictures: timer and slide stopped, page buttons gone.
    void initParameter();

    // For the window and its checks: what is on show.
    int currentIndex() const { return m_currentIndex; }
    int previousIndex() const { return m_previousIndex; }
    int offset() const { return m_offset; }
    bool entersFromLeft() const { return m_direction; }
    QTimer *showTimer() const { return m_timer; }
    QVariantAnimation *slideAnimation() const { return m_animation; }

public slots:
    void onPreviousPage();
    void onNextPage();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void onbuttonClicked(int position);
    void onImagevalueChanged(const QVariant &value);
    void onImageShowTimeOut();

private:
    void initControl();

    QButtonGroup *m_group;
    QVariantAnimation *m_animation;
    QWidget *m_strip = nullptr;
    QHBoxLayout *m_stripLayout = nullptr;
    QTimer *m_timer = nullptr;
    int m_offset = 0;
    int m_currentIndex = 0;
    int m_previousIndex = 0;
    bool m_direction = true;
    QStringList m_images;
    QList<QPushButton *> m_buttons;
};

} // namespace Updater

#endif // UPDATER_IMAGEVIEWLABEL_H
