/*
 * Fills a tile with an icon and an elided name, both placed by hand without a layout. The icon
 * gets a rounded default picture first and only then the URL to load, so it is not blank
 * meanwhile.
 */
#include "commonApp.h"

#include "AppCenterResources.h"
#include "widgets/controls/QNetWorkLabel.h"
#include "widgets/controls/StyleSheet.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

commonApp::commonApp(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setObjectName(QStringLiteral("commonApp"));
    // A QWidget subclass without its own paintEvent draws a style sheet background only with this
    // attribute; setBackgroundColor relies on it.
    setAttribute(Qt::WA_StyledBackground);
}

// Creates the labels, so iconLabel() and nameLabel() return null until it has run. It also fixes
// the tile's size, which itemOperateWidget::setContentWidget reads, so it has to come before that
// call.
void commonApp::setAppContent(const QString &imageUrl, const QString &text)
{
    m_icon = new QNetWorkLabel(this);
    m_icon->setFixedSize(32, 32);
    m_icon->installEventFilter(this);
    const QString maskPath = QStringLiteral(":/Resource/homepage/appIconMask-S.png");
    m_icon->setMaskPixmap(maskPath);
    const QPixmap icon = QPixmap(QStringLiteral(":/Resource/homepage/appDefaultIcon.png"))
                             .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QPixmap mask
        = QPixmap(maskPath).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap rounded;
    StyleSheet::GetRundedRectImage(icon, rounded, mask, true);
    m_icon->setPixmap(rounded);
    m_icon->setImageFixHeight(32);
    m_icon->setImageFixWidth(32);
    m_icon->setSkipLoadFailImage(true);
    m_icon->setLoadImageUrl(imageUrl);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("appName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    m_name->setPalette(palette);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    m_name->setFont(font);
    const QFontMetrics metrics(font);
    // The name is cut to 85 pixels and the label made as wide as the result: starting at x 52 it
    // ends by 137, inside the 160 wide tile.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, 85);
    m_name->setText(shown);
    m_name->setFixedWidth(metrics.horizontalAdvance(shown));
    m_name->installEventFilter(this);

    m_icon->move(10, 10);
    m_name->move(52, 18);
    setFixedSize(160, 52);
    m_imageUrl = imageUrl;
}

void commonApp::setBackgroundColor(const QString &color)
{
    // The rule has no selector, so the labels inside take the same background.
    setStyleSheet(QStringLiteral("background-color: %1;border-radius: 4px;").arg(color));
}

bool commonApp::eventFilter(QObject *watched, QEvent *event)
{
    // A press on the icon or the name goes on to the holder and the row, where a drag starts.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_icon || watched == m_name))
        event->ignore();
    return QWidget::eventFilter(watched, event);
}
