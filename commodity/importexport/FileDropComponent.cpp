/*
 * Takes a file for import by drop or through a link, and hands its path on as signalDropFileName
 * either way. A drag is first screened in dragEnterEvent, and dropEvent then emits the signal for
 * what was released. The two labels have no layout, so resizeEvent places them by hand over the
 * background picture that paintEvent draws.
 */
#include "FileDropComponent.h"
#include "ImportExportResources.h"
#include "widgets/dialogs/FileDialogs.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QStyleOption>
#include <QUrl>

FileDropComponent::FileDropComponent(QWidget *parent)
    : QWidget(parent)
{
    // The style sheet below names a picture from these resources, so they are loaded first.
    ImportExportResources::ensureLoaded();
    setObjectName(QStringLiteral("fileDropWidget"));
    setAcceptDrops(true);
    setStyleSheet(QStringLiteral("QWidget#fileDropWidget{border-image:url(:/Resource/"
                                 "TradeManagerWindow/upload-back.png) 4 4 4 4;border:4px;}"
                                 "QLabel{font-size:12px;color:#666666;}"));
    m_fileLabel = new QLabel(this);
    m_fileLabel->setObjectName(QStringLiteral("filenameLabel"));
    m_fileLabel->setTextFormat(Qt::RichText);
    m_fileLabel->setAlignment(Qt::AlignCenter);
    m_fileLabel->setContextMenuPolicy(Qt::NoContextMenu);
    // The inner arg() puts the link's text into the anchor, the outer one puts that anchor into
    // the sentence.
    m_fileLabel->setText(
        QStringLiteral("将文件拖拽至此处上传，或点击 %1")
            .arg(QStringLiteral("<style> a{ text-decoration: none; color: #0066FF; }</style><a "
                                "href = '#'>%1</a>")
                     .arg(QStringLiteral("选择文件"))));
    m_hintLabel = new QLabel(
        QStringLiteral("仅支持xls格式文件，文件大小不超过3M，每次最多上传200条"), this);
    m_hintLabel->setObjectName(QStringLiteral("hintLabel"));
    m_hintLabel->setAlignment(Qt::AlignCenter);
    connect(m_fileLabel, &QLabel::linkActivated, this, &FileDropComponent::onFilenameLabelClicked);
}

void FileDropComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Offsets count from the middle: in an area 200 high the link line starts at 134 and the hint
    // at 154.
    m_fileLabel->setGeometry(0, height() / 2 + 34, width(), m_fileLabel->sizeHint().height());
    m_hintLabel->setGeometry(0, height() / 2 + 54, width(), m_hintLabel->sizeHint().height());
}

void FileDropComponent::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    // A QWidget subclass does not draw its style sheet's border image unless its paintEvent asks
    // the style to.
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void FileDropComponent::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls() || data->urls().size() != 1)
        return;
    if (QFileInfo(data->urls().first().toLocalFile()).isDir())
        return;
    event->acceptProposedAction();
}

void FileDropComponent::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data->hasUrls())
        return;
    for (const QUrl &url : data->urls()) {
        // A web address passes dragEnterEvent, as its local path is empty and so no folder; it
        // ends here without a signal.
        if (url.isLocalFile())
            emit signalDropFileName(url.toLocalFile());
    }
    event->acceptProposedAction();
}

void FileDropComponent::onFilenameLabelClicked(QString link)
{
    Q_UNUSED(link)
    emit signalDropFileName(FileDialogs::openFile(
        nullptr, QStringLiteral("选择文件"), QStringLiteral("Excel文件 (*.xls)")));
}
