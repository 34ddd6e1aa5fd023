/*
 * Draws a card of an icon and a caption whose looks follow two dynamic properties, hover and
 * disabled, that its style sheets select on. The mouse is handled in an event filter on the inner
 * frame, not on the card itself: entering and leaving the frame switch the hover look, and a press
 * opens a web tab and then reports the click. A separate flag, set together with the disabled
 * look, decides whether the filter acts on these events.
 */
#include "buyMoreAPPWidget.h"

#include "AppCenterResources.h"
#include "AppWebTab.h"
#include "net/Url.h"
#include "telemetry/BurPointDataManager.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QStyle>

buyMoreAPPWidget::buyMoreAPPWidget(QWidget *parent)
    : QWidget(parent)
{
    AppCenterResources::ensureLoaded();
    setObjectName(QStringLiteral("buyMoreAPPWidget"));
    setUi();
}

void buyMoreAPPWidget::setUi()
{
    setFixedSize(241, 123);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("buyMoreFrame"));
    m_frame->setGeometry(0, 5, 228, 118);
    auto *row = new QHBoxLayout(m_frame);
    row->setSpacing(10);
    row->setContentsMargins(50, 30, 50, 30);
    m_icon = new QLabel(m_frame);
    m_icon->setFixedSize(58, 58);
    m_text = new QLabel(QStringLiteral("订购更多应用"), m_frame);
    m_text->setObjectName(QStringLiteral("buyMoreText"));
    m_text->setFixedSize(72, 16);
    m_text->setAlignment(Qt::AlignCenter);
    row->addWidget(m_icon);
    row->addWidget(m_text);
    // The hover and disabled rules for the caption have equal weight, so the later one wins the
    // colour: a caption that is both is grey, though still bold.
    m_frame->setStyleSheet(QStringLiteral(
        "QFrame[hover='false']{background: #F8F8F8;border-radius: 4px;}"
        "QFrame[hover='true']{background: #EBF3FF;border-radius: 4px;}"
        "QLabel#buyMoreText{font-family: Microsoft YaHei;font-size: 12px;color: #333333;"
        "background: transparent;}"
        "QLabel#buyMoreText[hover='true']{font-weight: bold;color: #0066ff;}"
        "QLabel#buyMoreText[disabled='true']{color: #BBBBBB;}"));
    m_icon->setStyleSheet(QStringLiteral(
        "QLabel[hover='false']{background: url(:/Resource/homepage/buyMore.png) "
        "no-repeat;background-position:center;}"
        "QLabel[hover='true']{background: url(:/Resource/homepage/buyMore-hover.png) "
        "no-repeat;background-position:center;}"));
    setMouseTracking(true);
    m_frame->installEventFilter(this);
    // Gives the hover property its first value; without it neither the [hover='false'] nor the
    // [hover='true'] rules match, and the icon has no picture.
    setHover(false);
}

void buyMoreAPPWidget::setHover(bool hover)
{
    for (QWidget *part : {static_cast<QWidget *>(m_frame),
                          static_cast<QWidget *>(m_icon),
                          static_cast<QWidget *>(m_text)}) {
        part->setProperty("hover", hover);
        // Changing a property does not make Qt match the style sheet rules again, so each part is
        // polished anew.
        part->style()->unpolish(part);
        part->style()->polish(part);
    }
}

void buyMoreAPPWidget::setWidgetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (QWidget *part : {static_cast<QWidget *>(m_frame),
                          static_cast<QWidget *>(m_icon),
                          static_cast<QWidget *>(m_text)}) {
        part->setProperty("disabled", !enabled);
        part->style()->unpolish(part);
        part->style()->polish(part);
    }
}

bool buyMoreAPPWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_frame)
        return QWidget::eventFilter(watched, event);
    if (!m_enabled)
        return true;
    switch (event->type()) {
    case QEvent::Enter:
        setHover(true);
        setCursor(Qt::PointingHandCursor);
        break;
    case QEvent::Leave:
        setHover(false);
        setCursor(Qt::ArrowCursor);
        break;
    // The labels let presses through to their parent, so a press on the icon or the caption lands
    // here too.
    case QEvent::MouseButtonPress:
        AppWebTab::open(Url::moreApp());
        // The tab is already open by now, so a null manager costs only the report.
        if (auto *reports = BurPointDataManager::getInstance())
            reports->clickReportData(QStringLiteral("YYZX"),
                                     QStringLiteral("YYZXCK"),
                                     QStringLiteral("YY01010001"),
                                     QStringLiteral("应用中心"),
                                     QJsonObject());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
