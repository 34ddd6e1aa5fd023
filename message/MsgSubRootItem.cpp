/*
 * Shows one settings row with a title line of fixed height and loads its icon, first from the
 * built-in picture and then from a downloaded file. Opening and closing is left to the owner: a
 * click only emits signalTileClicked, and the owner changes the height through the fixSizeHeight
 * property and then calls setArrowStatus. The download ends on another thread, so its result is
 * handed to the GUI thread before the row is touched.
 */
#include "MsgSubRootItem.h"

#include "MessageResources.h"
#include "QClickWidget.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "net/APIHepler.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

MsgSubRootItem::MsgSubRootItem(QWidget *parent)
    : QWidget(parent)
{
    MessageResources::ensureLoaded();
    setObjectName(QStringLiteral("MsgSubRootItem"));
    setFixedWidth(625);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QWidget#MsgSubRootItem{border: none;background: transparent;}"));

    m_titleWidget = new QClickWidget(this);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    // The height equals ClosedHeight, so a closed row shows exactly this line. Any extra height
    // opens up below it.
    m_titleWidget->setGeometry(0, 0, 625, 92);
    m_titleWidget->setCursor(Qt::PointingHandCursor);
    m_iconLabel = new QLabel(m_titleWidget);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setGeometry(20, 22, 48, 48);
    m_subTitleLabel = new QLabel(m_titleWidget);
    m_subTitleLabel->setObjectName(QStringLiteral("subTitleLabel"));
    m_subTitleLabel->setGeometry(84, 34, 400, 24);
    // The name is shown as it is written; markup in it is not interpreted.
    m_subTitleLabel->setTextFormat(Qt::PlainText);
    m_subTitleLabel->setStyleSheet(QStringLiteral("font-size: 14px;color: #666666;"));
    m_arrowLabel = new QLabel(m_titleWidget);
    m_arrowLabel->setObjectName(QStringLiteral("arrowLabel"));
    m_arrowLabel->setGeometry(589, 38, 16, 16);
    m_arrowLabel->setStyleSheet(
        QStringLiteral("border-image: url(:/Resource/MessageCenter/packup.png);"));
    auto *line = new QLabel(m_titleWidget);
    line->setObjectName(QStringLiteral("splitLineLabel"));
    line->setGeometry(20, 91, 585, 1);
    line->setStyleSheet(QStringLiteral("background-color: #eeeeee;"));

    connect(m_titleWidget, &QClickWidget::clicked, this, [this] { emit signalTileClicked(this); });
    setCusfixSizeHeight(ClosedHeight);
}

void MsgSubRootItem::setSubTitleLabel(const QString &title)
{
    m_subTitleLabel->setText(title);
}

// Reads the current height, so call it after the height has reached its final value;
// setCusfixSizeHeight does not update the arrow. At 92 the row counts as closed and shows
// expand.png, from 93 on it shows packup.png.
void MsgSubRootItem::setArrowStatus()
{
    const QString picture = height() <= ClosedHeight
        ? QStringLiteral(":/Resource/MessageCenter/expand.png")
        : QStringLiteral(":/Resource/MessageCenter/packup.png");
    m_arrowLabel->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(picture));
    // Keeps the path readable as a property, as it is otherwise only part of the style sheet text.
    m_arrowLabel->setProperty("picture", picture);
}

void MsgSubRootItem::setCusfixSizeHeight(int height)
{
    setFixedHeight(height);
}

void MsgSubRootItem::showIcon(const QPixmap &picture)
{
    m_iconLabel->setPixmap(
        picture.scaled(m_iconLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString MsgSubRootItem::iconCacheFile(const QString &folder, const QString &url)
{
    static const QStringList known {QStringLiteral("png"),
                                    QStringLiteral("jpg"),
                                    QStringLiteral("jpeg"),
                                    QStringLiteral("gif"),
                                    QStringLiteral("bmp"),
                                    QStringLiteral("webp")};
    // Only the path of the URL is looked at, so "logo.PNG?v=2" gives "png". A missing or unlisted
    // extension becomes "png" too, which affects just the file name: setIconLabel loads the
    // picture from its bytes.
    QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
    if (!known.contains(suffix))
        suffix = QStringLiteral("png");
    // The query is part of the hash, so "logo.png?v=2" and "logo.png?v=3" get separate files. The
    // hex digits also keep characters of the URL that a file name cannot hold out of it.
    const QByteArray hash
        = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder + QLatin1Char('/') + QString::fromLatin1(hash) + QLatin1Char('.') + suffix;
}

void MsgSubRootItem::setIconLabel(const QString &url)
{
    // Set before anything can fail, so the row has an icon while the download runs, and keeps it
    // when the URL is empty, has another scheme or yields no picture.
    showIcon(QPixmap(QStringLiteral(":/Resource/MessageCenter/MF05F01.png")));
    const QUrl address(url);
    if (url.isEmpty()
        || (address.scheme() != QLatin1String("https")
            && address.scheme() != QLatin1String("http")))
        return;
    QString folder = CommonMethod::getInstance()->createCustomPath(
        {QStringLiteral("ResourceTemp")}, CommonData::getInstance()->getCurUserDir());
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir().mkpath(folder);
    const QString file = iconCacheFile(folder, url);
    // A guarded pointer, because the row may be deleted before the download ends. It is tested
    // inside the queued call, on the thread where the row is deleted.
    QPointer<MsgSubRootItem> self(this);
    APIHepler::downloadImage(file, url, [self](const QString &path) {
        // On the pool thread: the row is reached on the GUI thread, and only while it lives.
        QMetaObject::invokeMethod(
            qApp,
            [self, path] {
                if (!self)
                    return;
                QFile source(path);
                if (!source.open(QIODevice::ReadOnly))
                    return;
                QPixmap picture;
                if (!picture.loadFromData(source.readAll())) {
                    qDebug() << "MsgSubRootItem::setIconLabel Icon Is Null";
                    // Closed before the removal, since Windows does not delete a file that is
                    // still open. Removing it keeps data that is no picture from staying in the
                    // cache under this URL's name.
                    source.close();
                    QFile::remove(path);
                    return;
                }
                self->showIcon(picture);
            },
            Qt::QueuedConnection);
    });
}
