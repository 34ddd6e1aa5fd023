/*
 * Shows one message as a clickable 36-pixel row with a dot, a title and a time, and tracks whether
 * it has been read. A click is passed on with the row itself as the argument; the row does not
 * mark itself read, its owner does that through setItemFontBold. That step goes one way, and can
 * report the message to MsgCenterProc with the ids given earlier to setMsgType.
 */
#include "MsgCenterTitleItem.h"

#include "MsgCenterProc.h"
#include "QClickWidget.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

MsgCenterTitleItem::MsgCenterTitleItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsgCenterTitleItem"));
    setWindowTitle(QStringLiteral("MsgCenterRItem"));
    setContextMenuPolicy(Qt::NoContextMenu);
    setFixedWidth(624);
    resize(624, 36);

    m_titleWidget = new QClickWidget(this);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_titleWidget->setGeometry(0, 0, 624, 36);
    m_titleWidget->setFixedSize(624, 36);
    m_titleWidget->setCursor(Qt::PointingHandCursor);

    m_point = new QLabel(QStringLiteral("·"), m_titleWidget);
    m_point->setObjectName(QStringLiteral("itemPointLabel"));
    m_point->setGeometry(4, 0, 12, 36);
    m_point->setFixedSize(12, 36);
    m_point->setFont(QFont(QStringLiteral("微软雅黑"), 24));
    m_point->setStyleSheet(
        QStringLiteral("font: 75 24pt \"微软雅黑\";\ncolor:#999999;\nmargin-bottom:"
                       "3px;\nbackground-color: transparent;"));
    m_point->setAlignment(Qt::AlignCenter);

    const QString labelStyle
        = QStringLiteral("font-size: 12px;\ncolor: #666666;\nbackground-color: transparent;");
    m_titleLabel = new QLabel(m_titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("itemTitleLabel"));
    // The title ends at 14 + 454 = 468, 8 pixels before the time, which ends at 614 and leaves 10
    // pixels on the right.
    m_titleLabel->setGeometry(14, 0, 454, 36);
    m_titleLabel->setFixedSize(454, 36);
    m_titleLabel->setStyleSheet(labelStyle);
    m_titleLabel->setTextFormat(Qt::AutoText);
    m_titleLabel->setMargin(0);

    m_timeLabel = new QLabel(m_titleWidget);
    m_timeLabel->setObjectName(QStringLiteral("itemTimeLabel"));
    m_timeLabel->setGeometry(476, 0, 138, 36);
    m_timeLabel->setFixedSize(138, 36);
    m_timeLabel->setStyleSheet(labelStyle);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // A row starts bold, the look of an unread message.
    setLabelsWeight(75);
    connect(m_titleWidget, &QClickWidget::clicked, this, [this] { emit signalTileClicked(this); });
    setCusfixSizeHeight(36);
}

// Weights use the 0 to 99 scale, where 50 is normal and 75 bold. The labels' style sheet names no
// weight, so the one set here takes effect.
void MsgCenterTitleItem::setLabelsWeight(int weight)
{
    for (QLabel *label : {m_titleLabel, m_timeLabel}) {
        QFont font = label->font();
        font.setWeight(weight);
        label->setFont(font);
    }
}

// Always cuts from the full m_title, not from the label's text, which may already be shortened.
// Bold text is wider, so this must run again after a weight change.
void MsgCenterTitleItem::showTitle()
{
    // Server text: shown as plain text, cut with an ellipsis to the label.
    m_titleLabel->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(m_titleLabel->font());
    m_titleLabel->setText(metrics.elidedText(m_title, Qt::ElideRight, m_titleLabel->width()));
}

void MsgCenterTitleItem::setItemTitleData(const QString &title)
{
    m_title = title;
    m_titleLabel->adjustSize();
    // Restores the fixed size after adjustSize, since showTitle measures against the label's
    // width.
    m_titleLabel->setFixedSize(454, 36);
    showTitle();
}

void MsgCenterTitleItem::setItemTimeData(const QString &text)
{
    m_timeLabel->setTextFormat(Qt::PlainText);
    m_timeLabel->setText(text);
}

// Must be called before a reporting setItemFontBold, which sends these two values.
void MsgCenterTitleItem::setMsgType(const QString &categoryName, const QString &msgId)
{
    m_categoryName = categoryName;
    m_msgId = msgId;
}

// Returns false without any change once the row is read, so a message is reported at most once.
// For an unread row, (false, true) clears the dot, reports and returns true; the same call again
// returns false. Passing report as false marks the row read locally.
bool MsgCenterTitleItem::setItemFontBold(bool bold, bool report)
{
    if (m_read)
        return false;
    if (!bold) {
        // Set before the report, so a call back into this method meanwhile stops at the check
        // above.
        m_read = true;
        m_point->setText(QString());
        if (report)
            MsgCenterProc::getInstance()->updateMsgState(1, m_categoryName, m_msgId);
    }
    setLabelsWeight(bold ? 75 : 50);
    showTitle();
    return true;
}

// Independent of the read state: a read row has an empty dot text and shows none even when
// visible.
void MsgCenterTitleItem::setItemPointVisible(bool visible)
{
    m_point->setVisible(visible);
}

// Changes the row alone; the title area keeps its 36 pixels at the top.
void MsgCenterTitleItem::setCusfixSizeHeight(int height)
{
    setFixedHeight(height);
}

// A plain QWidget subclass does not draw its style sheet background or border by itself; drawing
// PE_Widget does it.
void MsgCenterTitleItem::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
