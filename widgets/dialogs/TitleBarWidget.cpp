/*
 * Paints a title strip in the workbench skin and follows its changes: a new skin's colours apply
 * at the next repaint, while its picture arrives through PictureCache and causes a repaint of its
 * own. m_pendingUrl ties the two together by naming the one picture still wanted.
 */
#include "TitleBarWidget.h"

#include "SkinChannel.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "widgets/controls/PictureCache.h"

#include <QDebug>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

TitleBarWidget::TitleBarWidget(QWidget *parent)
    : QWidget(parent)
{
    connect(
        SkinChannel::instance(), &SkinChannel::skinSetting, this, &TitleBarWidget::onSkinSetting);
    // The signal tells only of later skins, so the present one is taken here. The slot looks at
    // the parent's object name, which therefore has to be set before the strip is built to count
    // for the first picture.
    onSkinSetting(SkinChannel::instance()->current());
}

void TitleBarWidget::onSkinSetting(HomeFrameDataStr::skinColorStr data)
{
    m_skin = data;
    QWidget *owner = parentWidget();
    const QString url = owner && owner->objectName() == QLatin1String("MessageCenterWindow")
        ? data.msgImg
        : data.popImg;
    const bool pictureSkin
        = data.skinType == QLatin1String("02") || data.skinType == QLatin1String("03");
    // Cleared first, so that a picture still on its way is dropped when the new skin has none.
    // While a new picture loads, the old one stays over the new colours.
    m_pendingUrl.clear();
    if (pictureSkin && !url.isEmpty()) {
        m_pendingUrl = url;
        const QString folder = CommonMethod::createCustomPathS(
            {QStringLiteral("SkinImage")}, CommonData::getInstance()->getCurUserDir());
        PictureCache::instance()->fetch(folder, url, this, [this, url](const QString &path) {
            // A later skin change may have asked for another picture meanwhile.
            if (url != m_pendingUrl || path.isEmpty())
                return;
            QFile file(path);
            QPixmap picture;
            if (file.open(QIODevice::ReadOnly))
                picture.loadFromData(file.readAll());
            file.close();
            if (picture.isNull()) {
                qDebug() << "TitleBarWidget::onSkinSetting Pixmap Is Null";
                QFile::remove(path);
                return;
            }
            m_picture = picture;
            update();
        });
    } else {
        m_picture = QPixmap();
    }
    update();
}

void TitleBarWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    QPainterPath clip;
    // Winding fill joins the two shapes, where the default odd-even rule would cut out their
    // overlap. On a strip 36 high the rectangle covers 28 to 36 and makes the bottom corners
    // square.
    clip.setFillRule(Qt::WindingFill);
    clip.addRoundedRect(QRectF(rect()), 3.5, 3.5);
    clip.addRect(0, height() - 8, width(), 8);
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(m_skin.colorNumberBegin));
    gradient.setColorAt(1, QColor(m_skin.colorNumberEnd));
    painter.fillRect(rect(), gradient);
    if (!m_picture.isNull())
        painter.drawPixmap(width() - m_picture.width(), 0, m_picture);
}
