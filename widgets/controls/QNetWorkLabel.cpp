#include "QNetWorkLabel.h"

#include "PictureCache.h"
#include "StyleSheet.h"
#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "widgets/WidgetResources.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QMovie>
#include <QPointer>

namespace {
QNetWorkLabel::Chooser &chooser()
{
    static QNetWorkLabel::Chooser installed;
    return installed;
}
} // namespace

void QNetWorkLabel::setChooser(Chooser chooser)
{
    ::chooser() = std::move(chooser);
}

QNetWorkLabel::QNetWorkLabel(QWidget *parent)
    : QClickLabel(parent)
{
    WidgetResources::ensureLoaded();
    initControl();
}

QNetWorkLabel::~QNetWorkLabel() = default;

void QNetWorkLabel::initControl()
{
    // A finished download reaches the label through a queued call that its destruction cancels
    // (PictureCache), so no registry lookup is needed to find it again.
    connect(
        this, &QNetWorkLabel::signalTemp, this, &QNetWorkLabel::onSignalTemp, Qt::QueuedConnection);
    connect(this, &QClickLabel::clicked, this, &QNetWorkLabel::onImageClicked);
    connect(this, &QClickLabel::clicked, this, &QNetWorkLabel::signalImageClicked);
}

void QNetWorkLabel::setLoadImageUrl(const QString &url)
{
    m_url = url;
    if (url.isEmpty())
        return;
    const QString folder = CommonMethod::createCustomPathS(
        {QStringLiteral("Commodity")}, CommonData::getInstance()->getCurUserDir());
    PictureCache::instance()->fetchAnswer(
        folder, url, this, [this](const QString &path, bool fileNotExist) {
            if (fileNotExist)
                markNoExist();
            else
                emit signalTemp(path);
        });
}

void QNetWorkLabel::markNoExist()
{
    // The picture stays; the editor reads the mark when it saves.
    m_noExist = true;
    if (m_deleteBtn)
        m_deleteBtn->hide();
}

void QNetWorkLabel::onSignalTemp(const QString &path)
{
    m_noExist = false;
    const QPixmap loadFail(QStringLiteral(":/Resource/CommodityManagerWindow/loadfail.png"));
    QFile file(path);
    QByteArray data;
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
        data = file.readAll();
    file.close();
    if (data.isEmpty()) {
        // Nothing arrived (or an empty file): the next request of the URL fetches again.
        if (!m_skipLoadFail)
            setCurPixmap(loadFail);
        if (!path.isEmpty())
            QFile::remove(path);
        return;
    }
    if (PictureCache::isFileNotExist(data)) {
        QFile::remove(path);
        markNoExist();
        return;
    }
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) {
        if (!m_movie)
            m_movie = new QMovie(this);
        m_movie->stop();
        m_movie->setFileName(path);
        if (m_scale)
            m_movie->setScaledSize(size());
        setMovie(m_movie);
        m_movie->start();
        return;
    }
    QPixmap picture;
    picture.loadFromData(data);
    if (picture.isNull()) {
        qDebug() << "QNetWorkLabel::setLoadImageUrl Is Null";
        QFile::remove(path);
        return;
    }
    setCurPixmap(picture);
}

void QNetWorkLabel::setCurPixmap(const QPixmap &picture)
{
    QPixmap shown = picture;
    if (!m_maskPath.isEmpty()) {
        const QPixmap mask(m_maskPath);
        StyleSheet::GetRundedRectImage(picture, shown, mask, false);
    }
    const int w = picture.width();
    const int h = picture.height();
    const bool fixedW = m_fixWidth > 0;
    const bool fixedH = m_fixHeight > 0;
    if (fixedW && fixedH)
        shown = shown.scaled(
            m_fixWidth, m_fixHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else if (fixedW && w > 0)
        shown = shown.scaled(
            m_fixWidth, h * m_fixWidth / w, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (fixedH && h > 0)
        shown = shown.scaled(
            w * m_fixHeight / h, m_fixHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (m_scale)
        shown = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(shown);
}

void QNetWorkLabel::setSupportChangeImage(bool change, bool isVideo)
{
    m_change = change;
    m_video = isVideo;
    setCursor(change ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QNetWorkLabel::setSupportDelete(bool support)
{
    m_delete = support;
    if (!support || m_deleteBtn)
        return;
    m_deleteBtn = new QClickLabel(this);
    m_deleteBtn->setFixedSize(31, 31);
    m_deleteBtn->setToolTip(QStringLiteral("删除"));
    m_deleteBtn->setStyleSheet(QStringLiteral("QLabel{background:transparent;border-image:url(:/"
                                              "Resource/CommodityManagerWindow/delete.png);"
                                              "border-width:0px;}"));
    m_deleteBtn->hide();
    connect(m_deleteBtn, &QClickLabel::clicked, this, &QNetWorkLabel::onDeleteImage);
    installEventFilter(this);
}

bool QNetWorkLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && m_deleteBtn) {
        if (event->type() == QEvent::Enter) {
            if (m_delete && !m_url.isEmpty() && !m_noExist) {
                m_deleteBtn->move(width() - m_deleteBtn->width(), 0);
                m_deleteBtn->show();
                m_deleteBtn->raise();
            }
        } else if (event->type() == QEvent::Leave) {
            if (m_delete)
                m_deleteBtn->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

void QNetWorkLabel::onDeleteImage()
{
    m_deleteBtn->hide();
    m_url.clear();
    setCurPixmap(QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/uploadimg.png")));
    emit signaldeleteImage();
}

void QNetWorkLabel::onImageClicked()
{
    if (!m_change || !::chooser())
        return;
    // The picker runs modally: the label may be gone when it returns.
    const QPointer<QNetWorkLabel> self(this);
    const Choice choice = ::chooser()(m_video);
    if (!self || !choice.accepted)
        return;
    if (m_video)
        m_videoCode = choice.code;
    if (choice.url.isEmpty())
        return;
    setLoadImageUrl(choice.url);
    if (property("redborder").toBool()) {
        setProperty("redborder", false);
        setStyleSheet(QStringLiteral("QNetWorkLabel{border:1px solid #eeeeee;}"));
    }
}
