/*
 * Shows one skin as a name and a picture button, filled from a JSON object. setSkinInfo styles the
 * button by skin code through setBackGround, then hands it the object's own picture if there is
 * one. addBtnGroup makes the button part of the chooser's group.
 */
#include "skinItem.h"

#include "ImgBtn.h"
#include "localSkinManage.h"
#include "ui_skinItem.h"

#include <QButtonGroup>

skinItem::skinItem(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::skinItem>())
    , m_template(QStringLiteral(
          "QPushButton{border-image: url(%1);border-radius:8px;}QPushButton:hover{border-image: "
          "url(%2);border-radius:8px;}QPushButton:checked{border-image: "
          "url(%3);border-radius:8px;}"))
{
    ui->setupUi(this);
    // Sized once for the longest name; a server's name does not resize it. Names stay plain
    // text.
    ui->skin_name_lbl->adjustSize();
}

// Defaulted here, where ui_skinItem.h is included, because unique_ptr needs the complete
// Ui::skinItem to delete it.
skinItem::~skinItem() = default;

ImgBtn *skinItem::pictureButton() const
{
    return ui->skin_img_btn;
}

void skinItem::setSkinInfo(QJsonObject json_obj, const localSkinManage *local_manage)
{
    ui->skin_name_lbl->setText(json_obj.value(QLatin1String("skinName")).toString());
    setBackGround(json_obj.value(QLatin1String("skinCode")).toString(), local_manage);
    const QString picture = json_obj.value(QLatin1String("skinImg")).toString();
    if (!picture.isEmpty())
        ui->skin_img_btn->setImgUrl(picture);
}

// skinManageWindow reads both properties back: skinType from the button, btnIndex from the item.
void skinItem::addBtnGroup(QButtonGroup *group, int id, const QString &pageCode)
{
    ui->skin_img_btn->setProperty("skinType", pageCode);
    setProperty("btnIndex", id);
    group->addButton(ui->skin_img_btn, id);
}

void skinItem::setBackGround(const QString &code, const localSkinManage *local)
{
    if (local && local->containCode(code)) {
        const localSkinStr pictures = local->getSkinItem(code);
        // One arg call fills all three places together, so a percent sign inside a path is not
        // taken for a placeholder.
        ui->skin_img_btn->setStyleSheet(
            m_template.arg(pictures.normalImg, pictures.hoverImg, pictures.selectedImg));
        return;
    }
    ui->skin_img_btn->setStyleSheet(QStringLiteral("QPushButton{border-radius:8px;}"));
}
