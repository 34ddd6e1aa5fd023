#include "PhotoDisplay.h"

#include "EditorResources.h"
#include "widgets/controls/PictureCache.h"
#include "widgets/controls/QClickLabel.h"
#include "widgets/controls/QNetWorkLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

PhotoDisplay::PhotoDisplay(const QString &location, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_location(location)
{
    EditorResources::ensureLoaded();
    initUI(location, caption);
}

void PhotoDisplay::initUI(const QString &location, const QString &caption)
{
    m_frame = new QFrame(this);
    m_frame->setProperty("displayFrame", true);

    QClickLabel *picture = nullptr;
    if (location.contains(QLatin1String("http"))) {
        auto *net = new QNetWorkLabel(m_frame);
        net->setPixmap(QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/loadfail.png"))
                           .scaled(114, 118, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        net->setObjectName(caption);
        net->setSvaeImageScale(true);
        net->setSupportChangeImage(false, false);
        // Only web addresses are fetched; anything else keeps the placeholder.
        if (PictureCache::isWebAddress(location))
            net->setLoadImageUrl(location);
        picture = net;
    } else {
        picture = new QClickLabel(m_frame);
        picture->setPixmap(QPixmap(location));
    }
    picture->setFixedSize(114, 118);
    picture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    picture->setCursor(Qt::PointingHandCursor);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(QStringLiteral(
        "QLabel{background-color:#F6F6F6;margin-bottom:10;border: 1px solid #EEEEEE;}"));
    connect(picture, &QClickLabel::clicked, this, &PhotoDisplay::photoCliked);
    m_picture = picture;

    m_caption = new QLabel(m_frame);
    m_caption->setFixedHeight(18);
    m_caption->setAlignment(Qt::Alignment(5));
    m_caption->setWordWrap(true);
    m_caption->setTextFormat(Qt::PlainText); // the server's file or video name
    m_caption->setText(fontMetrics().elidedText(caption, Qt::ElideRight, 115));
    m_caption->setStyleSheet(
        QStringLiteral("QLabel{color:#666666;background-color:transparent;font:12px;}"));

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(m_frame);
    auto *inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    inner->addWidget(m_picture);
    inner->addWidget(m_caption);
}

void PhotoDisplay::Selection(bool selected)
{
    m_selected = selected;
    if (selected) {
        m_frame->setFrameStyle(3);
        m_frame->setStyleSheet(
            QStringLiteral("QFrame[displayFrame=true]{border:1px solid #0066FF}"));
    } else {
        m_frame->setFrameStyle(0);
        m_frame->setStyleSheet(QStringLiteral("QFrame{border:0px }"));
    }
}

void PhotoDisplay::photoCliked()
{
    emit listItemClicked(m_index);
}

void PhotoDisplay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit listItemClicked(m_index);
}
