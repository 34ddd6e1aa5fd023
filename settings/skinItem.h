/*
 * Declares the widget for one skin, whose picture button joins the chooser's button group while
 * the item itself sits in a page grid.
 */
#ifndef SKINITEM_H
#define SKINITEM_H

#include <QJsonObject>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class skinItem;
}

class ImgBtn;
class QButtonGroup;
class localSkinManage;

// One skin of the chooser: its name above its picture button.
class skinItem : public QWidget
{
    Q_OBJECT
public:
    explicit skinItem(QWidget *parent = nullptr);
    ~skinItem() override;

    void addBtnGroup(QButtonGroup *group, int id, const QString &pageCode);
    // With a null local or a code it does not know, the button gets only rounded corners.
    void setBackGround(const QString &code, const localSkinManage *local);
    ImgBtn *pictureButton() const;

public slots:
    void setSkinInfo(QJsonObject json_obj, const localSkinManage *local_manage);

private:
    std::unique_ptr<Ui::skinItem> ui;
    QString m_template;
};

#endif // SKINITEM_H
