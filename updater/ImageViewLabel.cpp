#include "ImageViewLabel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

namespace Updater {

namespace {
const int kInterval = 5000;
}

ImageViewLabel::ImageViewLabel(QWidget *parent)
    : QLabel(parent)
    , m_group(new QButtonGroup(this))
    , m_animation(new QVariantAnimation(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, &ImageViewLabel::onbuttonClicked);
    m_animation->setEasingCurve(QEasingCurve::OutQuart);
    m_animation->setDuration(600);
    connect(
        m_animation, &QVariantAnimation::valueChanged, this, &ImageViewLabel::onImagevalueChanged);
    initControl();
    initParameter();
    m_images = QStringList {QStringLiteral(":/image/banner01.png"),
                            QStringLiteral(":/image/banner02.png"),
                            QStringLiteral(":/image/banner03.png"),
                            QStringLiteral(":/image/banner04.png")};
    addImage(m_images);
}

void ImageViewLabel::initControl()
{
    setMouseTracking(true);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    m_strip->setCursor(Qt::ArrowCursor);
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setSpacing(12);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_timer = new QTimer(this);
    m_timer->setInterval(kInterval);
    connect(m_timer, &QTimer::timeout, this, &ImageViewLabel::onImageShowTimeOut);
}

void ImageViewLabel::initParameter()
{
    m_offset = 0;
    m_currentIndex = 0;
    m_previousIndex = 0;
    m_direction = true;
    m_animation->stop();
    m_timer->stop();
    m_images.clear();
    for (QPushButton *button : qAsConst(m_buttons)) {
        button->hide();
        m_group->removeButton(button);
    }
    m_buttons.clear();
    while (QLayoutItem *item = m_stripLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    update();
}

void ImageViewLabel::addImage(const QStringList &paths)
{
    m_stripLayout->addStretch();
    for (int index = 0; index < paths.size(); ++index) {
        auto *button = new QPushButton(m_strip);
        button->setFixedSize(6, 6);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setStyleSheet(
            QStringLiteral("QPushButton{background: rgba(255,255,255,0.30);border-"
                           "radius:3px;}QPushButton:checked{background: #FFFFFF;}"));
        m_buttons.append(button);
        m_group->addButton(button, index);
        m_stripLayout->addWidget(button);
    }
    if (paths.size() == 1) {
        for (QAbstractButton *button : m_group->buttons())
            button->hide();
    }
    m_stripLayout->addStretch();
    if (!m_buttons.isEmpty())
        m_buttons.first()->setChecked(true);
    if (m_buttons.size() > 1)
        m_timer->start(kInterval);
    update();
}

int ImageViewLabel::getImageCount() const
{
    return m_buttons.size();
}

void ImageViewLabel::startPlayImage(int interval)
{
    if (m_buttons.size() >= 2)
        m_timer->start(interval);
}

void ImageViewLabel::onPreviousPage()
{
    onbuttonClicked(m_currentIndex - 1);
}

void ImageViewLabel::onNextPage()
{
    onbuttonClicked(m_currentIndex + 1);
}

void ImageViewLabel::onbuttonClicked(int position)
{
    if (position == m_currentIndex || m_images.isEmpty())
        return;
    if (position < 0)
        position = m_images.size() - 1;
    else if (position >= m_images.size())
        position = 0;
    m_previousIndex = m_currentIndex;
    m_currentIndex = position;
    m_animation->setStartValue(0);
    if (m_previousIndex < m_currentIndex) {
        m_animation->setEndValue(-width());
        m_direction = false;
    } else {
        m_animation->setEndValue(width());
        m_direction = true;
    }
    if (m_buttons.size() > 1)
        m_timer->start(kInterval);
    m_animation->stop();
    m_animation->start();
    if (m_currentIndex < m_buttons.size())
        m_buttons.at(m_currentIndex)->setChecked(true);
}

void ImageViewLabel::onImagevalueChanged(const QVariant &value)
{
    m_offset = value.toInt();
    update();
}

void ImageViewLabel::onImageShowTimeOut()
{
    onbuttonClicked(m_currentIndex + 1);
}

void ImageViewLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_images.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), 4, 4);
    painter.setClipPath(clip);
    painter.drawPixmap(m_offset, 0, QPixmap(m_images.value(m_previousIndex)));
    const int x = m_direction ? m_offset - width() : m_offset + width();
    painter.drawPixmap(x, 0, QPixmap(m_images.value(m_currentIndex)));
}

void ImageViewLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    m_strip->setGeometry(12, height() - 18, width() - 24, 12);
    if (m_buttons.size() > 1)
        m_timer->start(kInterval);
    m_animation->stop();
    m_offset = m_direction ? width() : -width();
}

void ImageViewLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
}

void ImageViewLabel::mouseMoveEvent(QMouseEvent *event)
{
    QLabel::mouseMoveEvent(event);
}

} // namespace Updater
