#ifndef ITEMWIDGET_H
#define ITEMWIDGET_H

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// One tile of the template picker: the template's name over a scrolling row of its pictures.
class ItemWidget : public QWidget
{
public:
    // The pictures' height; their width follows each picture.
    static constexpr int PictureHeight = 80;

    ItemWidget();

    void setLabelName(const QString &name);
    void setImageLst(const QStringList &urls);
    QLabel *nameLabel() const { return m_nameLabel; }

private:
    QLabel *m_nameLabel = nullptr;
    QWidget *m_pictures = nullptr;
    QHBoxLayout *m_pictureRow = nullptr;
};

#endif // ITEMWIDGET_H
