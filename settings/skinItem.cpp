#include "skinItem.h"

#include "ImgBtn.h"
#include "localSkinManage.h"

#include <QButtonGroup>
#include <QLabel>

skinItem::skinItem(QWidget *parent)
    : QWidget(parent)
    , m_name(new QLabel(this))
    , m_button(new ImgBtn(this))
    , m_template(QStringLiteral(
          "QPushButton{border-image: url(%1);border-radius:8px;}QPushButton:hover{border-image: "
          "url(%2);border-radius:8px;}QPushButton:checked{border-image: "
          "url(%3);border-radius:8px;}"))
{
    setFixedSize(215, 136);
    m_name->setObjectName(QStringLiteral("skin_name_lbl"));
    m_name->setGeometry(0, 0, 201, 16);
    m_name->setStyleSheet(QStringLiteral("QLabel{font-family: Microsoft YaHei;font-weight:bold;"
                                         "font-size: 12px;color: #333333;}"));
    // Server texts stay plain text.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setText(QStringLiteral("商务蓝:（默认皮肤）"));
    m_name->adjustSize();
    m_button->setObjectName(QStringLiteral("skin_img_btn"));
    m_button->move(0, 26);
    m_button->setFixedSize(215, 110);
    m_button->setCheckable(true);
    m_button->setChecked(false);
    m_button->setFlat(true);
    m_button->setAutoDefault(false);
}

void skinItem::setSkinInfo(QJsonObject json_obj, const localSkinManage *local_manage)
{
    m_name->setText(json_obj.value(QLatin1String("skinName")).toString());
    setBackGround(json_obj.value(QLatin1String("skinCode")).toString(), local_manage);
    const QString picture = json_obj.value(QLatin1String("skinImg")).toString();
    if (!picture.isEmpty())
        m_button->setImgUrl(picture);
}

void skinItem::addBtnGroup(QButtonGroup *group, int id, const QString &pageCode)
{
    m_button->setProperty("skinType", pageCode);
    setProperty("btnIndex", id);
    group->addButton(m_button, id);
}

void skinItem::setBackGround(const QString &code, const localSkinManage *local)
{
    if (local && local->containCode(code)) {
        const localSkinStr pictures = local->getSkinItem(code);
        m_button->setStyleSheet(
            m_template.arg(pictures.normalImg, pictures.hoverImg, pictures.selectedImg));
        return;
    }
    m_button->setStyleSheet(QStringLiteral("QPushButton{border-radius:8px;}"));
}
