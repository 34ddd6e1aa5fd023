#include "PhotoDropComponent.h"

#include "EditorResources.h"
#include "widgets/dialogs/FileDialogs.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>

namespace {
const QStringList kPreviewSuffixes
    = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif")};
}

PhotoDropComponent::PhotoDropComponent(QWidget *parent)
    : QWidget(parent)
{
    EditorResources::ensureLoaded();
    setAcceptDrops(true);
    setFixedSize(866, 417);
    setStyleSheet(QStringLiteral("QWidget#photoDropWidget{border-width:4px;}"));

    m_iconLabel = new QLabel(this);
    m_iconLabel->setPixmap(
        QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/photoUpload.png")));
    m_iconLabel->adjustSize();

    m_photonameLabel = new QLabel(this);
    m_photonameLabel->setObjectName(QStringLiteral("m_photonameLabel"));
    m_photonameLabel->setText(QStringLiteral("%1").arg(
        QStringLiteral("<style> a{ text-decoration: none; color: #0066FF; }"
                       "</style><a href = '#'>%1</a>")
            .arg(QStringLiteral("选择要上传的图片"))));
    m_photonameLabel->setAlignment(Qt::AlignCenter);
    m_photonameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_photonameLabel->setStyleSheet(
        QStringLiteral("QLabel#m_photonameLabel{font-size:12px;color:#666666;}"));

    m_hintLabel = new QLabel(QStringLiteral("支持2M以下，jpg、jpeg、png格式图片"), this);
    m_hintLabel->setAlignment(Qt::AlignCenter);
    m_hintLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_previewLabel = new QLabel(this);
    m_previewLabel->setMaximumSize(600, 450);
    m_previewLabel->setScaledContents(true);

    connect(m_photonameLabel,
            &QLabel::linkActivated,
            this,
            &PhotoDropComponent::onPhotoNameLabelClicked);
    connect(
        this, &PhotoDropComponent::signalDropPhotoName, this, &PhotoDropComponent::theFileReceived);
    updateFileLabelPosition();
}

void PhotoDropComponent::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls() || data->urls().size() != 1) {
        event->ignore();
        return;
    }
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void PhotoDropComponent::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls()) {
        event->ignore();
        return;
    }
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            emit signalDropPhotoName(url.toLocalFile());
    }
    event->acceptProposedAction();
}

void PhotoDropComponent::onPhotoNameLabelClicked(const QString &)
{
    const QString path = FileDialogs::openFile(
        this, QStringLiteral("选择图片"), QStringLiteral("图片文件 (*.jpg *.jpeg *.png)"));
    if (path.isEmpty())
        return;
    // The area's own connection shows the preview before the picker hears of the file.
    emit signalDropPhotoName(path);
}

void PhotoDropComponent::theFileReceived(const QString &path)
{
    QImage image;
    const QFileInfo info(path);
    // Size and suffix come first: a huge or foreign file is never handed to a decoder, and a
    // canvas too large to hold is refused from its header alone.
    if (info.isFile() && info.size() <= MaxPreviewBytes
        && kPreviewSuffixes.contains(info.suffix().toLower())) {
        QImageReader reader(path);
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= MaxPreviewSide && size.height() <= MaxPreviewSide)
            image = reader.read();
    }
    const QPixmap picture = QPixmap::fromImage(image);
    m_previewLabel->show();
    m_previewLabel->resize(picture.width(), picture.height());
    m_previewLabel->setPixmap(picture);
    m_previewLabel->move((width() - m_previewLabel->width()) / 2,
                         (height() - m_previewLabel->height()) / 2);
    m_iconLabel->hide();
    m_photonameLabel->hide();
    m_hintLabel->hide();
}

void PhotoDropComponent::initVisible()
{
    m_iconLabel->show();
    m_photonameLabel->show();
    m_hintLabel->show();
    m_previewLabel->clear();
    m_previewLabel->hide();
}

void PhotoDropComponent::recvCancel()
{
    initVisible();
}

void PhotoDropComponent::updateFileLabelPosition()
{
    const int w = width();
    const int h = height();
    const QSize icon = m_iconLabel->size();
    m_photonameLabel->setFixedWidth(w);
    m_hintLabel->setFixedWidth(w);
    m_iconLabel->move((w - icon.width()) / 2 + 5, h / 2 - icon.height() - 48);
    m_photonameLabel->move(0, h / 2 + 18);
    m_hintLabel->move(0, h / 2 + 45);
}

void PhotoDropComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateFileLabelPosition();
}

void PhotoDropComponent::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
