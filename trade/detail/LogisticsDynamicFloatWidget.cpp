/*
 * Floats a package's trace in a scroll area and reads it anew whenever the window is shown. The
 * owner sets the pane and the package number before show(), because showEvent starts loadTrace,
 * which looks the number up in the pane and passes the reversed steps to the LogisticWidget. A
 * number set while the window is open takes effect at the next show. When the pointer leaves,
 * moveOut is emitted, and mouseIsIn lets the owner check whether it is still close by.
 */
#include "LogisticsDynamicFloatWidget.h"

#include "LogisticWidget.h"
#include "TradeInfoWidget.h"
#include "trade/kit/DetailResources.h"
#include "widgets/HoverStacking.h"

#include <QCursor>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOption>
#include <QVBoxLayout>

LogisticsDynamicFloatWidget::LogisticsDynamicFloatWidget(QWidget *parent)
    : QWidget(parent)
{
    DetailResources::ensureLoaded();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The id selector in the style sheet below uses this name; under another name the window would
    // lose its border image.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LogisticsDynamicFloatWidgetClass"));
    setWindowTitle(QStringLiteral("物流动态"));
    setFixedSize(362, 198);
    setStyleSheet(QStringLiteral(
        "QWidget#LogisticsDynamicFloatWidgetClass{"
        "border-image:url(:/Resource/CommodityManagerWindow/tiprect.png) 12 12 12 12;"
        "border-width:12px;}"
        "QScrollArea#scrollArea{background:transparent;}"
        "QWidget#logisticWidget{background:transparent;}"
        "QScrollBar:vertical{width:6px;background:#ffffff;border:none;}"
        "QScrollBar:horizontal{height:6px;background:#ffffff;border:none;}"
        "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;border:none;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(8, 8, 8, 8);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent: setWidget below hands it over to the scroll area, which then owns it.
    m_logistic = new LogisticWidget;
    m_logistic->setObjectName(QStringLiteral("logisticWidget"));
    m_logistic->setGeometry(0, 0, 345, 181);
    auto *inner = new QVBoxLayout(m_logistic);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidget(m_logistic);
    layout->addWidget(m_scroll);
}

bool LogisticsDynamicFloatWidget::mouseIsIn() const
{
    if (!isVisible())
        return false;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // Reaches 8 pixels beyond the top and the bottom. With the top at 100 and a height of 198, y
    // from 92 to 306 counts as inside.
    const QRect zone(topLeft.x() - 8, topLeft.y() - 8, width(), height() + 16);
    const QPoint cursor = QCursor::pos();
    // Edges included: the right and bottom edge belong to the zone as well.
    return cursor.x() >= zone.left() && cursor.x() <= zone.left() + zone.width()
        && cursor.y() >= zone.top() && cursor.y() <= zone.top() + zone.height();
}

void LogisticsDynamicFloatWidget::leaveEvent(QEvent *event)
{
    emit moveOut();
    QWidget::leaveEvent(event);
}

// A plain QWidget subclass does not draw its style sheet background by itself; the primitive draws
// the border image.
void LogisticsDynamicFloatWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LogisticsDynamicFloatWidget::showEvent(QShowEvent *event)
{
    loadTrace();
    HoverStacking::keepAboveItsWindow(this);
    QWidget::showEvent(event);
}

// Once the pane is gone the QPointer is null and the former content stays. A record without steps
// hands on an empty list.
void LogisticsDynamicFloatWidget::loadTrace()
{
    if (!m_pane)
        return;
    const LogisticInfo_t record = m_pane->getLogisticInfoData(m_expressNo);
    QList<QPair<QString, QString>> steps;
    for (int i = record.step.size() - 1; i >= 0; --i)
        steps.append(record.step.at(i));
    m_logistic->setExpressCompany(record.expressCompany);
    m_logistic->setDeliverStatus(steps);
}
