/*
 * Shows a head picture within a frame, keeps both as members between paints and reports the mouse
 * coming and going.
 */
#ifndef HEADWIDGET_H
#define HEADWIDGET_H

#include <QPixmap>
#include <QRect>
#include <QWidget>

// A round avatar inside a frame picture.
class HeadWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HeadWidget(QWidget *parent = nullptr);

    // Can be called again to change the pictures; it schedules the repaint itself.
    void setPixmap(const QPixmap &head,
                   const QString &maskPath,
                   const QString &framePath,
                   const QRect &rect);

signals:
    void mouseEnter();
    void mouseLeave();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_mask;
    QPixmap m_head;
    // Stays null when its file can't be loaded, and painting then skips it.
    QPixmap m_frame;
    QRect m_rect;
};

#endif // HEADWIDGET_H
