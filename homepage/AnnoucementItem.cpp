#include "AnnoucementItem.h"

#include "app/CommonMethod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>

AnnoucementItem::AnnoucementItem(QWidget *parent)
    : QWidget(nullptr)
{
    // The row gets its parent when the card's layout adopts it.
    Q_UNUSED(parent)
    setUi();
}

void AnnoucementItem::setUi()
{
    m_titleBtn = new QPushButton(this);
    m_titleBtn->setObjectName(QStringLiteral("btnTitle"));
    m_titleBtn->setFixedHeight(20);
    m_titleBtn->setCursor(Qt::PointingHandCursor);
    connect(m_titleBtn, &QPushButton::clicked, this, &AnnoucementItem::onBtnClicked);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("labelTime"));
    m_time->setTextFormat(Qt::PlainText);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleBtn);
    layout->addStretch();
    layout->addWidget(m_time);
    setFixedHeight(20);
}

void AnnoucementItem::setItemContent(const AnnoucementInfo &info)
{
    m_link = info.linkUrl;
    m_title = info.title;
    elide();
    m_time->setText(info.sendTime);
}

QString AnnoucementItem::shownTitle() const
{
    return m_titleBtn->text();
}

void AnnoucementItem::elide()
{
    const int room = (width() * 65) / 100;
    // A button shows "&" as a mnemonic; doubled it shows as itself.
    QString shown = fontMetrics().elidedText(m_title, Qt::ElideRight, room);
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    m_titleBtn->setText(shown);
    m_titleBtn->setFixedWidth(qMax(0, qMin(room, fontMetrics().horizontalAdvance(shown) + 4)));
}

void AnnoucementItem::resizeEvent(QResizeEvent *event)
{
    elide();
    QWidget::resizeEvent(event);
}

void AnnoucementItem::onBtnClicked()
{
    const QUrl url(m_link);
    if (!CommonMethod::getInstance()->checkUrlValidty(url))
        return;
    QString link = m_link;
    const QString target = CommonMethod::getInstance()->getAnounceUrl(link);
    // A signed link without a page opens nothing.
    if (target.isEmpty())
        return;
    CommonMethod::getInstance()->addNewTabPage(PageWeb, target);
}
