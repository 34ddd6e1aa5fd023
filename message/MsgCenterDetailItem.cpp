#include "MsgCenterDetailItem.h"

#include "MsgCenterProc.h"
#include "telemetry/BurPointDataManager.h"

#include <QApplication>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

MsgCenterDetailItem::MsgCenterDetailItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsgCenterDetailItem"));
    setFixedWidth(624);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#MsgCenterDetailItem{border-image: url(:/Resource/MessageCenter/detailback.png);"
        "border-width: 12px 4px 4px 4px;margin:0 12px 12px 20px;background:transparent;}"
        "QLabel{font-size:12px;color:#666666;background-color:transparent;}"
        "QLabel#detailLabel{font-size:12px;color:#0066FF;}"
        "QLabel#detailLabel:hover{font-size:12px;color:#ff7700;}"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(20, 4, 12, 9);
    m_grid = new QGridLayout;
    m_grid->setObjectName(QStringLiteral("detailGridLayout"));
    m_grid->setHorizontalSpacing(0);
    m_grid->setVerticalSpacing(6);
    m_grid->setContentsMargins(16, 16, 16, 16);
    verticalLayout->addLayout(m_grid);
    m_msgTypeLabel = new QLabel(this);
    m_msgTypeLabel->setObjectName(QStringLiteral("msgTypeLabel"));
    m_msgTypeLabel->setWordWrap(true);
    m_msgTypeLabel->setTextFormat(Qt::PlainText);
    m_grid->addWidget(m_msgTypeLabel, 0, 0);

    m_layoutTimer = new QTimer(this);
    m_layoutTimer->setSingleShot(true);
    connect(m_layoutTimer, &QTimer::timeout, this, &MsgCenterDetailItem::onTimerOut);

    m_linkLabel = new QLabel(QStringLiteral("查看详情"), this);
    m_linkLabel->setObjectName(QStringLiteral("detailLabel"));
    m_linkLabel->setCursor(Qt::PointingHandCursor);
    m_linkLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_linkLabel->hide();
    m_linkLabel->installEventFilter(this);
}

void MsgCenterDetailItem::setLinkUrl(const QString &link)
{
    m_link = link;
}

QLabel *MsgCenterDetailItem::addLineLabel(const QString &text, Qt::TextFormat format)
{
    auto *label = new QLabel(this);
    label->setWordWrap(true);
    label->setTextFormat(format);
    label->setFixedWidth(width() - 64);
    label->setText(text);
    m_grid->addWidget(label, m_grid->rowCount(), 0, 1, 2);
    return label;
}

void MsgCenterDetailItem::addNewDetailDataInfo(const QJsonArray &lines, bool linkBeside)
{
    for (int i = 0; i < lines.size(); ++i) {
        QString text = lines.at(i).toString();
        text.replace(QStringLiteral("</br>"), QStringLiteral("\n"));
        if (i == 0) {
            int labelWidth = width() - 64;
            if (!m_link.isEmpty() && linkBeside)
                labelWidth -= m_linkLabel->sizeHint().width();
            m_msgTypeLabel->setFixedWidth(labelWidth);
            m_msgTypeLabel->setText(text);
            continue;
        }
        addLineLabel(text, Qt::PlainText);
    }
    insertDetailLabelPosition(linkBeside);
    m_layoutTimer->start(2);
}

void MsgCenterDetailItem::addDetailDataInfo(const QJsonArray &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject line = lines.at(i).toObject();
        for (auto it = line.constBegin(); it != line.constEnd(); ++it) {
            const QString value = it.value().toString();
            if (i == 0) {
                initMsgType(it.key(), value);
                continue;
            }
            // Server texts go in escaped; only the complaint note is coloured.
            const QString shown = it.key() == QStringLiteral("投诉说明")
                ? QStringLiteral("<font color=red>%1</font>").arg(value.toHtmlEscaped())
                : value.toHtmlEscaped();
            addLineLabel(it.key().toHtmlEscaped() + QStringLiteral("：") + shown, Qt::RichText);
        }
    }
    insertDetailLabelPosition(true);
    m_layoutTimer->start(2);
}

void MsgCenterDetailItem::initMsgType(const QString &key, const QString &value)
{
    m_msgTypeLabel->setText(key + QStringLiteral("：") + value);
}

void MsgCenterDetailItem::insertDetailLabelPosition(bool firstRow)
{
    if (m_link.isEmpty())
        return;
    m_grid->addWidget(m_linkLabel, firstRow ? 0 : m_grid->rowCount(), 1);
    m_linkLabel->show();
}

void MsgCenterDetailItem::onTimerOut()
{
    m_layoutTimer->stop();
    resize(width(), layout()->sizeHint().height());
}

bool MsgCenterDetailItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_linkLabel && event->type() == QEvent::MouseButtonPress
        && QApplication::mouseButtons() == Qt::LeftButton) {
        MsgCenterProc::getInstance()->getMsgDetail(QString(), m_link);
        BurPointDataManager::getInstance()->clickReportData(QStringLiteral("XXZX"),
                                                            QStringLiteral("YYZXCK"),
                                                            QStringLiteral("XX01020001"),
                                                            QStringLiteral("消息中心"),
                                                            QJsonObject());
    }
    return QWidget::eventFilter(watched, event);
}

void MsgCenterDetailItem::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
