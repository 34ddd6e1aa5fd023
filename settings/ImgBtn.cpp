/*
 * Paints a downloaded picture over a push button and then a mask that depends on the button's
 * state. setImgUrl starts the download, the downloader's signal brings the bytes to setImgData,
 * and a change of bytes or state asks for a repaint. Being checked outranks hovering.
 */
#include "ImgBtn.h"

#include "ImgDownload.h"
#include "SkinResources.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

namespace {
const QSize kPictureBox(215, 115);

// Fits the picture inside 215 by 115 with its proportions kept: 400 by 460 becomes 100 by 115,
// drawn from the top left corner.
QImage fitted(const QImage &image)
{
    return image.scaled(kPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

ImgBtn::ImgBtn(QWidget *parent)
    : QPushButton(parent)
    , m_download(new ImgDownload(this))
{
    SkinResources::ensureLoaded();
    setAttribute(Qt::WA_Hover);
    connect(m_download, &ImgDownload::imgData, this, &ImgBtn::setImgData);
    connect(this, &QPushButton::toggled, this, &ImgBtn::reactToToggle);
}

void ImgBtn::setImgUrl(const QString &url)
{
    if (url.isEmpty())
        return;
    m_download->getPicture(url);
}

void ImgBtn::setImgData(QByteArray data)
{
    // An empty answer keeps the picture that is already there.
    if (data.isEmpty())
        return;
    m_data = data;
    update();
}

void ImgBtn::reactToToggle(bool checked)
{
    m_state = checked ? Selected : Normal;
    update();
}

bool ImgBtn::event(QEvent *event)
{
    // While the button is checked, hovering changes nothing. Unchecking sets Normal even under the
    // pointer, so the hover mask returns with the next HoverEnter.
    if (m_state != Selected) {
        if (event->type() == QEvent::HoverEnter) {
            m_state = Hovered;
            update();
        } else if (event->type() == QEvent::HoverLeave) {
            m_state = Normal;
            update();
        }
    }
    return QPushButton::event(event);
}

void ImgBtn::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    if (m_data.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Bytes that are no readable picture give a null image, which is skipped; the mask is still
    // drawn.
    const QImage picture = QImage::fromData(m_data);
    if (!picture.isNull())
        painter.drawImage(QPoint(0, 0), fitted(picture));
    QString mask;
    if (m_state == Selected)
        mask = QStringLiteral(":/Resource/NewFrameImg/skin/select_mask.png");
    else if (m_state == Hovered)
        mask = QStringLiteral(":/Resource/NewFrameImg/skin/hover_mask.png");
    if (!mask.isEmpty())
        painter.drawImage(QPoint(0, 0), fitted(QImage(mask)));
}
