#ifndef PHOTODISPLAY_H
#define PHOTODISPLAY_H

#include <QString>
#include <QWidget>

class QFrame;
class QLabel;

// One thumbnail tile of a picker: the picture above its elided caption, framed when chosen.
class PhotoDisplay : public QWidget
{
    Q_OBJECT
public:
    PhotoDisplay(const QString &location, const QString &caption, QWidget *parent = nullptr);

    void initUI(const QString &location, const QString &caption);
    void setIndex(int index) { m_index = index; }
    int getIndex() const { return m_index; }
    QString getImageUrl() const { return m_location; }
    bool isSelected() const { return m_selected; }
    QLabel *pictureLabel() const { return m_picture; }
    QLabel *captionLabel() const { return m_caption; }

signals:
    void listItemClicked(int index);

public slots:
    void Selection(bool selected);
    void photoCliked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_location;
    int m_index = 0;
    bool m_selected = false;
    QFrame *m_frame = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_caption = nullptr;
};

#endif // PHOTODISPLAY_H
