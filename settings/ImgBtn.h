#ifndef IMGBTN_H
#define IMGBTN_H

#include <QByteArray>
#include <QPushButton>
#include <QString>

class ImgDownload;

// A checkable button that paints a downloaded picture over its style, with a mask while the
// mouse is over it or while it is checked.
class ImgBtn : public QPushButton
{
    Q_OBJECT
public:
    enum State { Normal = 0, Hovered = 1, Selected = 2 };

    explicit ImgBtn(QWidget *parent = nullptr);

    void setImgUrl(const QString &url);
    State state() const { return m_state; }
    bool hasPicture() const { return !m_data.isEmpty(); }

public slots:
    void setImgData(QByteArray data);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void reactToToggle(bool checked);

private:
    QByteArray m_data;
    ImgDownload *m_download = nullptr;
    State m_state = Normal;
};

#endif // IMGBTN_H
