/*
 * Builds one row from a time label of fixed width, a wrapping text label and a small button that
 * starts hidden. The labels are the only store of the row's data, so the getters return whatever
 * the setters last wrote to them.
 */
#include "TradeDynaticItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TradeDynaticItem::TradeDynaticItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeDynaticItem"));
    resize(551, 24);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("timeLabel"));
    m_time->setFixedWidth(138);
    m_time->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_time->setTextFormat(Qt::PlainText);
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("expressLabel"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_content->setWordWrap(true);
    m_content->setTextInteractionFlags(Qt::NoTextInteraction);
    // Track texts come from the express companies: shown as written.
    m_content->setTextFormat(Qt::PlainText);
    m_expBtn = new QPushButton(this);
    m_expBtn->setObjectName(QStringLiteral("expBtn"));
    m_expBtn->setFixedSize(12, 12);
    row->addWidget(m_time);
    row->addWidget(m_content);
    row->addWidget(m_expBtn);
    outer->addLayout(row);
    // Hides the button, so it must come after the button has been created.
    initControl();
}

void TradeDynaticItem::initControl()
{
    m_expBtn->hide();
}

void TradeDynaticItem::setStatusTime(const QString &time)
{
    m_time->setText(time);
}

void TradeDynaticItem::setstatusContent(const QString &content)
{
    m_content->setText(content);
}

// A hidden widget takes no room in its layout, so without the time the text starts at the left
// edge and widens by the 138 pixels and the spacing.
void TradeDynaticItem::setStatusTimeVisible(bool visible)
{
    m_time->setVisible(visible);
}

QString TradeDynaticItem::statusTime() const
{
    return m_time->text();
}

QString TradeDynaticItem::statusContent() const
{
    return m_content->text();
}
