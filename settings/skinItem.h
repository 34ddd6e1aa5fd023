#ifndef SKINITEM_H
#define SKINITEM_H

#include <QJsonObject>
#include <QString>
#include <QWidget>

class ImgBtn;
class QButtonGroup;
class QLabel;
class localSkinManage;

// One skin of the chooser: its name above its picture button.
class skinItem : public QWidget
{
    Q_OBJECT
public:
    explicit skinItem(QWidget *parent = nullptr);

    void addBtnGroup(QButtonGroup *group, int id, const QString &pageCode);
    void setBackGround(const QString &code, const localSkinManage *local);
    ImgBtn *pictureButton() const { return m_button; }

public slots:
    void setSkinInfo(QJsonObject json_obj, const localSkinManage *local_manage);

private:
    QLabel *m_name = nullptr;
    ImgBtn *m_button = nullptr;
    QString m_template;
};

#endif // SKINITEM_H
