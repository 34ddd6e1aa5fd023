/*
 * Draws the strip at the foot of the workbench and decides which of its parts are shown. Two
 * signals of ControlManagerClass drive it: one carries the kind of page as bit flags, the other
 * the number of downloads. Both handlers keep the separator in step, so that it stands only
 * between a visible status and a visible download link.
 */
#include "HomeBottomWidget.h"

#include "app/CommonUtils.h"
#include "app/ControlManagerClass.h"
#include "commodity/manager/CommidityInitBottomWidget.h"
#include "trade/manager/TradeBottomInfoWidget.h"
#include "web/DownloadInfoBottomWIdget.h"
#include "widgets/WidgetResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

HomeBottomWidget::HomeBottomWidget(QWidget *parent)
    : QWidget(parent)
{
    WidgetResources::ensureLoaded();
    setObjectName(QStringLiteral("HomeBottomWidget"));
    setWindowTitle(QStringLiteral("HomeBottomWidget"));
    resize(352, 38);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(38);
    setMaximumSize(16777215, 38);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("bottomlayout"));
    m_layout->setSpacing(8);
    // The top margin of 15 keeps the contents below the shadow band that paintEvent draws.
    m_layout->setContentsMargins(12, 15, 12, 0);
    m_commodity = new CommidityInitBottomWidget(this);
    m_trade = new TradeBottomInfoWidget(this);
    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFrameShadow(QFrame::Plain);
    m_separator->setFixedSize(1, 15);
    m_separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_separator->setLayoutDirection(Qt::LeftToRight);
    m_separator->setStyleSheet(QStringLiteral("color:rgb(200,200,200);margin-top:2px;"));
    m_download = new DownloadInfoBottomWIdget(this);
    m_layout->addWidget(m_commodity);
    m_layout->addWidget(m_trade);
    m_layout->addWidget(m_separator);
    m_layout->addWidget(m_download);
    m_layout->addStretch();
    // Everything starts hidden; the two signals connected below bring the parts up.
    const QList<QWidget *> children {m_commodity, m_trade, m_separator, m_download};
    for (QWidget *child : children)
        child->hide();
    CommonUtils::usesWidgetRectLayout(children);
    ControlManagerClass *hub = ControlManagerClass::getInstance();
    connect(hub,
            &ControlManagerClass::officialPluginType,
            this,
            &HomeBottomWidget::onOfficialPluginType);
    connect(
        hub, &ControlManagerClass::signalDownloadCnt, this, &HomeBottomWidget::onDownloadTaskItem);
}

// The height the page area has to give up: a strip of 38 counts as 30, so the pages reach 8 pixels
// under the shadow.
int HomeBottomWidget::getInfactHeight() const
{
    return height() - 8;
}

void HomeBottomWidget::setVisibleForThis(bool visible)
{
    setFixedHeight(visible ? 38 : 0);
}

// Bit 1 stands for the goods status and bit 2 for the order status: 3 shows both, 0 neither. The
// strip also returns to its full height.
void HomeBottomWidget::onOfficialPluginType(int type)
{
    const bool commodity = type & 1;
    const bool trade = type & 2;
    m_commodity->setVisible(commodity);
    m_trade->setVisible(trade);
    // isHidden() reads the widget's own flag, so the answer holds even while the whole strip is
    // off screen, where isVisible() would be false.
    if (!m_download->isHidden())
        m_separator->setVisible(commodity || trade);
    setFixedHeight(38);
}

// A count of zero or less hides the link together with its separator; the number is passed on
// either way.
void HomeBottomWidget::onDownloadTaskItem(int cnt)
{
    if (cnt > 0) {
        if (!m_commodity->isHidden() || !m_trade->isHidden())
            m_separator->show();
        m_download->show();
    } else {
        m_separator->hide();
        m_download->hide();
    }
    m_download->setDownloadNumer(cnt);
}

void HomeBottomWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Both corners belong to the rectangle, so white fills rows 15 to 37 and leaves rows 0 to 14
    // to the shadow.
    painter.drawRect(QRect(QPoint(0, 15), QPoint(width() - 1, 37)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, width(), 15),
                       QPixmap(QStringLiteral(":/Resource/CommodityManagerWindow/top_shadow.png")));
}
