#include "ImageCompress.h"

#include "homepage/WebJsPort.h"
#include "homepage/connectWebJs.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>

QByteArray ImageCompress::compressed(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray original = file.readAll();
    if (original.size() <= maxBytes)
        return original;
    const QImage image = QImage::fromData(original);
    if (image.isNull())
        return QByteArray();
    QByteArray bytes;
    for (int quality = 90; quality >= 10; quality -= 10) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", quality);
        if (bytes.size() <= maxBytes)
            break;
    }
    return bytes;
}

void ImageCompress::compressImage()
{
    // The answer goes to the page that asked, even if another page speaks meanwhile.
    QPointer<WebJsPort> asker = connectWebJs::getInstance()->currentPort();
    const bool askedByPage = asker != nullptr;
    const QStringList files = QFileDialog::getOpenFileNames(
        nullptr, QStringLiteral("选择图片"), QString(), QStringLiteral("图片 (*.jpg *.jpeg *.png)"));
    if (files.isEmpty())
        return;
    if (files.size() > 10) {
        QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("最多选择10张图片"));
        return;
    }
    QJsonArray images;
    QJsonArray names;
    for (const QString &path : files) {
        images.append(QString::fromLatin1(compressed(path).toBase64()));
        names.append(QFileInfo(path).fileName());
    }
    const QJsonObject msg {
        {QStringLiteral("origin"), QStringLiteral("pcHomepage")},
        {QStringLiteral("version"), QStringLiteral("1.0.0")},
        {QStringLiteral("msgType"), QStringLiteral("imageInfo")},
        {QStringLiteral("msgContent"),
         QJsonObject {{QStringLiteral("imageList"), images}, {QStringLiteral("fileNameList"), names}}}};
    if (askedByPage && !asker)
        return; // the page is gone
    connectWebJs::getInstance()->sendMsgToPort(asker, msg);
}
