#ifndef PIXLABEL_H
#define PIXLABEL_H

#include <QPixmap>
#include <QString>
#include <QWidget>

// A picture with a caption of one or more lines under it.
class PixLabel : public QWidget
{
    Q_OBJECT
public:
    explicit PixLabel(QWidget *parent = nullptr);

    void setPixmap(const QString &path, const QString &caption);
    QString caption() const { return m_caption; }
    // Where the picture and the caption go at the current size.
    QRect pictureRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int lineCount() const;

    QPixmap m_pixmap;
    QString m_caption;
};

#endif // PIXLABEL_H
