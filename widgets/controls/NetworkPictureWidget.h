#ifndef NETWORKPICTUREWIDGET_H
#define NETWORKPICTUREWIDGET_H

#include <QPixmap>
#include <QWidget>

// Paints a picture handed over as bytes, stretched over the whole widget.
class NetworkPictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NetworkPictureWidget(QWidget *parent = nullptr);

    void setUrl(const QString &url);
    QPixmap picture() const { return m_picture; }

public slots:
    void pictureComming(const QByteArray &data);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

#endif // NETWORKPICTUREWIDGET_H
