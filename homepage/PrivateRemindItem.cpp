#include "PrivateRemindItem.h"

#include "app/CommonMethod.h"
#include "app/CommonUtils.h"
#include "telemetry/DataCollection.h"

#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}
} // namespace

PrivateRemindItem::PrivateRemindItem(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(86, 40);
    m_num = new QLabel(this);
    m_num->setObjectName(QStringLiteral("numLabel"));
    m_num->setFixedHeight(20);
    m_num->setTextFormat(Qt::PlainText);
    m_content = new QPushButton(this);
    m_content->setObjectName(QStringLiteral("contentBtn"));
    m_content->setFixedHeight(16);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(m_num);
    layout->addWidget(m_content);
    layout->addStretch();
    CommonUtils::usesWidgetRectLayout({m_num, m_content});
    installEventFilter(this);
    m_content->installEventFilter(this);
}

void PrivateRemindItem::setContent(const PrivateCommission &item)
{
    m_num->setText(item.commssionNum);
    m_content->setText(item.commissionName);
    m_address = item.commissionAddress;
    m_code = item.commissionCode;
    // Both are set every time: a refreshed item may no longer be urgent or empty.
    m_num->setProperty("urgent", item.commissionType == QLatin1String("1"));
    m_num->setProperty("empty", item.commssionNum.toInt() == 0);
    repolish(m_num);
    m_content->setProperty("hover", false);
    repolish(m_content);
}

bool PrivateRemindItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && watched != m_content)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        CommonMethod::getInstance()->addNewTabPage(PageWeb, m_address);
        clickReport();
        return true;
    case QEvent::Enter:
        if (watched != this)
            break;
        m_content->setProperty("hover", true);
        repolish(m_content);
        setCursor(Qt::PointingHandCursor);
        return true;
    case QEvent::Leave:
        if (watched != this)
            break;
        m_content->setProperty("hover", false);
        repolish(m_content);
        setCursor(Qt::ArrowCursor);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PrivateRemindItem::clickReport()
{
    const QJsonObject detail {{QStringLiteral("text"), m_content->text()}};
    const QMap<QString, QString> data {
        {QStringLiteral("pageid"), QStringLiteral("QXSY")},
        {QStringLiteral("modid"), QStringLiteral("DBTX")},
        {QStringLiteral("eleid"), m_code},
        {QStringLiteral("pageName"),
         QStringLiteral("pgid=%1;pgtitle=%2").arg(QStringLiteral("QXSY"), QStringLiteral("待办提醒"))},
        {QStringLiteral("eventDetail"),
         QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact))}};
    DataCollection::getInstance()->collectData(data, 1);
}
