/*
 * Queries the pictures for one position code, downloads them and plays them as a sliding banner
 * with indicator dots. The path runs from initHomeImageBanner through pictureReply and
 * openHomeImageBanner to pictureDone, which collects the finished files and, after the last one,
 * has the dots built and the play timer started. m_key names the latest query and doubles as the
 * batch tag, so answers and downloads of an older query are dropped. The files, colours, links and
 * positions are parallel lists, and every change must keep them in step.
 */
#include "ImageViewLabel.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "net/KeyedAnswer.h"
#include "telemetry/BurPointDataManager.h"
#include "widgets/controls/PictureCache.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDebug>
#include <QEasingCurve>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>

namespace {
const int kPlayInterval = 5000;

QString pictureFolder()
{
    return CommonMethod::getInstance()->createCustomPath(
        {QStringLiteral("Commodity")}, CommonData::getInstance()->getCurUserDir());
}

bool isWebAddress(const QString &text)
{
    const QUrl url(text);
    return url.isValid()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}
} // namespace

ImageViewLabel::ImageViewLabel(QWidget *parent)
    : QLabel(parent)
{
    // Without tracking, mouse moves would arrive only while a button is held, and the cursor would
    // not be refreshed on hover.
    setMouseTracking(true);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &ImageViewLabel::onbuttonClicked);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(600);
    m_animation->setEasingCurve(QEasingCurve::OutQuart);
    connect(
        m_animation, &QVariantAnimation::valueChanged, this, &ImageViewLabel::onImagevalueChanged);
    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    // A child without a cursor of its own takes its parent's, so the strip would otherwise show
    // the link hand.
    m_strip->setCursor(Qt::ArrowCursor);
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setSpacing(12);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_playTimer.setInterval(kPlayInterval);
    connect(&m_playTimer, &QTimer::timeout, this, &ImageViewLabel::onImageShowTimeOut);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeBtn"));
    m_close->setFixedSize(28, 28);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(:/Resource/Common/close_large.png)}"));
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_playTimer.stop();
        emit signalImageviewVisible(false);
        report(m_position == QLatin1String("SY02") ? QStringLiteral("GG02020001")
                                                   : QStringLiteral("GG01020001"));
    });
    connect(this, &ImageViewLabel::signalAddImage, this, &ImageViewLabel::onAddImage);
}

QString ImageViewLabel::cachePath(const QString &url)
{
    return PictureCache::cacheFile(pictureFolder(), url);
}

void ImageViewLabel::initHomeImageBanner(const QString &positionCode)
{
    m_position = positionCode;
    const QString url = CommonData::getInstance()->getBasepath(true)
        + QStringLiteral("zorpweb/contract/picture/query.action?positionCodes=")
        + QString::fromLatin1(QUrl::toPercentEncoding(positionCode));
    // Keeps the key of this query, so a later call makes the replies and picture batches of this
    // one stale.
    m_key = KeyedAnswer::get(url, this, [this](const KeyedAnswer::Reply &reply) {
        // Only the latest query's pictures are shown.
        if (reply.key != m_key)
            return;
        if (reply.ok)
            pictureReply(reply.data);
        else
            emit signalImageviewVisible(false);
    });
}

void ImageViewLabel::pictureReply(const QByteArray &data)
{
    // Text that is not a JSON object parses to an empty one, which lacks the "Y" flag and so ends
    // up in the refused branch.
    const QJsonObject reply = QJsonDocument::fromJson(data).object();
    if (reply.value(QLatin1String("returnFlag")).toString() != QLatin1String("Y")) {
        qWarning() << "ImageViewLabel: picture query refused:"
                   << reply.value(QLatin1String("errorMsg")).toString();
        emit signalImageEmpty();
        return;
    }
    openHomeImageBanner(reply.value(QLatin1String("positionList")).toArray());
}

void ImageViewLabel::openHomeImageBanner(const QJsonArray &positions)
{
    if (positions.isEmpty()) {
        emit signalImageEmpty();
        return;
    }
    pictureFolder();
    // Has to run before the first download starts, because pictureDone counts into m_completed and
    // fills the lists cleared here.
    initParameter();
    // A copy, since m_key may name a newer query by the time a download ends.
    const QString batch = m_key;
    QJsonArray pictures;
    bool found = false;
    for (const QJsonValue &value : positions) {
        const QJsonObject position = value.toObject();
        if (position.value(QLatin1String("positionCode")).toString() == m_position) {
            pictures = position.value(QLatin1String("pictureList")).toArray();
            found = true;
            break;
        }
    }
    const int total = pictures.size();
    // Nothing of our own position to show: say so, rather than leave an empty strip.
    if (!found || total == 0) {
        emit signalImageEmpty();
        return;
    }
    // The label may be deleted while downloads are still running, so the callbacks hold a guarded
    // pointer instead of this.
    QPointer<ImageViewLabel> self(this);
    for (int j = 0; j < total; ++j) {
        const QJsonObject picture = pictures.at(j).toObject();
        const QString url = picture.value(QLatin1String("pictureUrl")).toString();
        const QString colour = picture.value(QLatin1String("bkColor")).toString();
        const QString link = picture.value(QLatin1String("linkUrl")).toString();
        // Server URLs are fetched only over http(s); anything else counts as a failed picture.
        const QString finalPath = isWebAddress(url) ? cachePath(url) : QString();
        // Each batch writes its own file and renames it, so a late older batch cannot
        // overwrite what a newer one shows.
        const QString part
            = finalPath.isEmpty() ? QString() : finalPath + QStringLiteral(".b%1.part").arg(batch);
        // Must be called once for each picture, with an empty path for a failed one, because
        // pictureDone waits until total calls have come in. The work is queued to the GUI thread,
        // where the lists and widgets are used. It is posted to qApp, not to the label, so that
        // the part file is still removed when the label is gone.
        const auto done = [self, batch, j, finalPath, colour, link, total](const QString &written) {
            QMetaObject::invokeMethod(
                qApp,
                [self, batch, j, written, finalPath, colour, link, total] {
                    if (self)
                        self->pictureDone(batch, j, written, finalPath, colour, link, total);
                    else if (!written.isEmpty())
                        QFile::remove(written);
                },
                Qt::QueuedConnection);
        };
        // Told before done, on the same road to the GUI thread.
        const auto saveFailed = [self, batch](const QString &failure) {
            QMetaObject::invokeMethod(
                qApp,
                [self, batch, failure] {
                    // The batch check keeps a late failure of an older query from being shown as
                    // the reason for the current one.
                    if (self && batch == self->m_key)
                        self->m_batchSaveFailure = failure;
                },
                Qt::QueuedConnection);
        };
        // Even a rejected address goes through the queue, so pictureDone does not run inside this
        // loop.
        if (part.isEmpty())
            done(QString());
        else
            CommonUtils::downloadMinFile(part, url, done, saveFailed);
    }
}

void ImageViewLabel::pictureDone(const QString &batch,
                                 int index,
                                 const QString &partPath,
                                 const QString &finalPath,
                                 const QString &colour,
                                 const QString &link,
                                 int total)
{
    // A newer query has taken over: the part file is deleted, and neither the counter nor the
    // lists of the new batch are touched.
    if (batch != m_key) {
        if (!partPath.isEmpty())
            QFile::remove(partPath);
        return;
    }
    // Failed pictures count too; otherwise one failure would keep the batch from ever finishing.
    ++m_completed;
    if (!partPath.isEmpty()) {
        // QFile::rename does not overwrite an existing file, so the earlier cached picture has to
        // go first.
        QFile::remove(finalPath);
        if (QFile::rename(partPath, finalPath)) {
            m_positions.append(index);
            m_files.append(finalPath);
            m_colours.append(colour);
            m_links.append(link);
        } else {
            QFile::remove(partPath);
        }
    }
    if (m_completed < total)
        return;
    // The message appears only when not a single picture made it. With at least one file the
    // banner plays and the failure stays unmentioned.
    if (m_files.isEmpty() && !m_batchSaveFailure.isEmpty()) {
        m_saveFailure = QStringLiteral("图片未能保存到本地：") + m_batchSaveFailure;
        update();
        emit signalPicturesNotSaved(m_saveFailure);
        return;
    }
    if (m_files.isEmpty()) {
        emit signalImageEmpty();
        return;
    }
    // Back into reply order: downloads finish in any order.
    for (int a = 0; a < m_positions.size(); ++a) {
        // An exchange sort on the reply index that moves all four lists together. Finishing order
        // 2, 0, 1 becomes 0, 2, 1 in the first pass and 0, 1, 2 in the second. Gaps left by failed
        // pictures do no harm, since only the order counts.
        for (int b = a + 1; b < m_positions.size(); ++b) {
            if (m_positions.at(b) < m_positions.at(a)) {
                m_positions.swapItemsAt(a, b);
                m_files.swapItemsAt(a, b);
                m_colours.swapItemsAt(a, b);
                m_links.swapItemsAt(a, b);
            }
        }
    }
    // The label is connected to this signal itself and runs onAddImage directly, so the dots exist
    // before the visibility signal goes out.
    emit signalAddImage();
    emit signalImageviewVisible(true);
}

// Returns to an empty banner. With offset 0 and both indices 0, paintEvent draws picture 0 in
// place and the second copy outside the label, so the next batch starts at rest without a slide.
void ImageViewLabel::initParameter()
{
    m_offset = 0;
    m_current = 0;
    m_previous = 0;
    m_backward = true;
    m_animation->stop();
    m_playTimer.stop();
    m_completed = 0;
    m_saveFailure.clear();
    m_batchSaveFailure.clear();
    m_files.clear();
    m_links.clear();
    m_colours.clear();
    m_positions.clear();
    for (QPushButton *button : qAsConst(m_indicators)) {
        button->hide();
        m_group->removeButton(button);
        delete button;
    }
    m_indicators.clear();
    // The buttons are already deleted, which also took their items out of the layout; what remains
    // are the stretches.
    while (QLayoutItem *item = m_stripLayout->takeAt(0))
        delete item;
    update();
}

void ImageViewLabel::onAddImage()
{
    addImage(m_files);
}

void ImageViewLabel::addImage(const QList<QString> &files)
{
    // One stretch before and one after the dots keep them centred in the strip.
    m_stripLayout->addStretch();
    for (int i = 0; i < files.size(); ++i) {
        auto *button = new QPushButton(m_strip);
        button->setObjectName(QStringLiteral("indicator%1").arg(i));
        button->setCheckable(true);
        button->setFixedSize(10, 10);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{background:#dddddd;border-radius:5px;}"
                                             "QPushButton:checked{background:#007DFF;}"));
        CommonUtils::usesWidgetRectLayout({button});
        // The button id is the picture's index in the lists, which onbuttonClicked hands straight
        // to switchTo.
        m_group->addButton(button, i);
        m_stripLayout->addWidget(button);
        m_indicators.append(button);
    }
    m_stripLayout->addStretch();
    // A single picture needs no dot, and the timer below is not started for it either.
    if (m_indicators.size() == 1)
        m_indicators.first()->hide();
    // setChecked does not emit idClicked, so marking a dot does not trigger a switch.
    if (!m_indicators.isEmpty())
        m_indicators.first()->setChecked(true);
    if (m_indicators.size() > 1)
        startPlayImage(kPlayInterval);
    switchCursor();
    update();
}

void ImageViewLabel::startPlayImage(int msec)
{
    if (m_indicators.size() > 1)
        m_playTimer.start(msec);
}

void ImageViewLabel::setCloseBtnVisible(bool visible)
{
    m_close->setVisible(visible);
}

void ImageViewLabel::onbuttonClicked(int index)
{
    switchTo(index);
}

void ImageViewLabel::onPreviousPage()
{
    switchTo(m_current - 1);
}

void ImageViewLabel::onNextPage()
{
    switchTo(m_current + 1);
}

void ImageViewLabel::onImageShowTimeOut()
{
    // Hovering only skips this turn. The timer keeps running and tries again at the next interval.
    if (underMouse())
        return;
    switchTo(m_current + 1);
}

// Accepts one step past either end and wraps round: with three pictures, 3 becomes 0 and -1
// becomes 2. The indices are changed before the animation starts, because each repaint reads
// m_previous and m_current along with the offset.
void ImageViewLabel::switchTo(int target)
{
    if (target == m_current || m_files.isEmpty())
        return;
    const int last = m_files.size() - 1;
    if (target < 0)
        target = last;
    else if (target > last)
        target = 0;
    // Checked again after wrapping: with one picture, both next and previous come back to 0.
    if (target == m_current)
        return;
    m_previous = m_current;
    m_current = target;
    // Compares the indices after wrapping, so going from the last picture to the first slides in
    // the backward direction.
    m_backward = !(m_current > m_previous);
    const int w = width();
    m_animation->stop();
    m_animation->setStartValue(0);
    m_animation->setEndValue(m_backward ? w : -w);
    // Restarting the timer gives a picture chosen by hand its full interval too.
    if (m_indicators.size() > 1)
        m_playTimer.start(kPlayInterval);
    m_animation->start();
    if (m_current < m_indicators.size())
        m_indicators.at(m_current)->setChecked(true);
    switchCursor();
    emit signalPlayImage();
}

void ImageViewLabel::onImagevalueChanged(QVariant value)
{
    m_offset = value.toInt();
    update();
}

void ImageViewLabel::switchCursor()
{
    const bool link = m_current < m_links.size() && !m_links.at(m_current).isEmpty();
    setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Builds a frame of the label's size filled with the picture's background colour, or transparent
// if it has none, and draws the picture on it. The file is read again on every call. If it can't
// be opened or decoded, the plain frame comes back.
QPixmap ImageViewLabel::getIndexPixmap(int index) const
{
    if (m_files.isEmpty())
        return QPixmap();
    const int w = width();
    const int h = height();
    // A pixmap with a zero side is null and can't be filled or painted on, hence the minimum of 1.
    QPixmap frame(qMax(1, w), qMax(1, h));
    const QString colour = index < m_colours.size() ? m_colours.at(index) : QString();
    frame.fill(colour.isEmpty() ? QColor(Qt::transparent) : QColor(colour));
    if (index < 0 || index >= m_files.size())
        return frame;
    QFile file(m_files.at(index));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "ImageViewLabel::getIndexPixmap readPixmap error = " << file.errorString();
        return frame;
    }
    QPixmap picture;
    picture.loadFromData(file.readAll());
    QPainter painter(&frame);
    // Smaller pictures are centred. A wider one starts at the left edge and loses its right side,
    // while a taller one is cut equally at top and bottom: 140 high in a label of 100 starts at
    // -20.
    painter.drawPixmap(qMax(0, (w - picture.width()) / 2), (h - picture.height()) / 2, picture);
    return frame;
}

void ImageViewLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (m_files.isEmpty()) {
        // Source mode replaces the pixels; blending a transparent colour over them would change
        // nothing. The message below needs normal blending again.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        if (m_saveFailure.isEmpty())
            return;
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(QStringLiteral("#FFF4E5")));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        painter.setPen(QColor(QStringLiteral("#D46B08")));
        painter.drawText(
            rect().adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, m_saveFailure);
        return;
    }
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.drawPixmap(m_offset, 0, getIndexPixmap(m_previous));
    // The two pictures sit side by side. Going forward at width 600, the offset runs from 0 to
    // -600: halfway the old one is at -300 and the new one at 300, and at the end the new one is
    // at 0.
    painter.drawPixmap(m_backward ? m_offset - w : m_offset + w, 0, getIndexPixmap(m_current));
}

void ImageViewLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Both corners are inclusive, so the strip is w - 24 wide and 12 high: at width 600 it covers
    // 12 to 587.
    m_strip->setGeometry(QRect(QPoint(12, h - 18), QPoint(w - 13, h - 7)));
    if (m_indicators.size() > 1)
        m_playTimer.start(kPlayInterval);
    m_animation->stop();
    // The end position of a slide for the new width. The stopped animation was aimed at the old
    // width and would leave the current picture off its place.
    m_offset = m_backward ? w : -w;
    m_close->move(w - 33, 5);
}

void ImageViewLabel::mouseMoveEvent(QMouseEvent *event)
{
    switchCursor();
    QLabel::mouseMoveEvent(event);
}

void ImageViewLabel::mousePressEvent(QMouseEvent *event)
{
    // Presses on the strip are left out, so missing a dot by a few pixels does not open the link.
    if (event->button() != Qt::LeftButton || m_strip->geometry().contains(event->pos()))
        return;
    if (m_current >= m_links.size())
        return;
    const QString link = m_links.at(m_current);
    if (link.isEmpty() || !isWebAddress(link))
        return;
    CommonMethod::getInstance()->addNewTabPage(PageWeb, link);
    // The element code ends in the zero-based picture index: the third picture at position SY02
    // reports GG02010002.
    report((m_position == QLatin1String("SY02") ? QStringLiteral("GG0201000")
                                                : QStringLiteral("GG0101000"))
           + QString::number(m_current));
}

// The position code picks the page code: SY02 reports as SYTC, and any other position as SYBN.
void ImageViewLabel::report(const QString &element)
{
    const bool popup = m_position == QLatin1String("SY02");
    BurPointDataManager::getInstance()->clickReportData(QStringLiteral("GGGL"),
                                                        popup ? QStringLiteral("SYTC")
                                                              : QStringLiteral("SYBN"),
                                                        element,
                                                        QStringLiteral("广告管理"),
                                                        QJsonObject());
}
