#include "ExpressItem.h"

#include "app/CommonUtils.h"
#include "widgets/controls/FlowLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace {
QString groupTitle(const QString &key)
{
    if (key == QLatin1String("Normal"))
        return QStringLiteral("常用");
    if (key == QLatin1String("Other"))
        return QStringLiteral("其他");
    return key;
}
} // namespace

ExpressItem::ExpressItem(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ExpressItem"));
    resize(400, 22);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "QWidget#ExpressItem{font-family:\"Microsoft YaHei\";background:#FFFFFF;}"
        "QLabel#numLabel{font-family:\"Microsoft YaHei\";font-weight:bold;font-size:16px;"
        "color:#0066FF;}"
        "QWidget#rightWidget QPushButton{font-family:\"Microsoft YaHei\";font-size:12px;"
        "color:#666666;border:none;background:transparent;}"
        "QWidget#rightWidget QPushButton:hover{color:#0066FF;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(16);
    layout->setContentsMargins(0, 0, 0, 0);
    m_numLabel = new QLabel(this);
    m_numLabel->setObjectName(QStringLiteral("numLabel"));
    m_numLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_numLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_rightWidget = new QWidget(this);
    m_rightWidget->setObjectName(QStringLiteral("rightWidget"));
    m_rightWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(m_numLabel, 0, Qt::AlignTop);
    layout->addWidget(m_rightWidget);
}

void ExpressItem::setExpressItemData(const QString &key,
                                     const QStringList &names,
                                     const QStringList &codes)
{
    m_numLabel->setText(groupTitle(key));
    auto *flow = new FlowLayout(0, 20, 20);
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QPushButton(this);
        button->setCursor(Qt::PointingHandCursor);
        CommonUtils::usesWidgetRectLayout({button});
        button->setText(groupTitle(names.at(i)));
        button->setProperty("code", codes.value(i));
        connect(button, &QPushButton::clicked, this, &ExpressItem::onItemBtnClicked);
        flow->addWidget(button);
    }
    m_rightWidget->setLayout(flow);
}

void ExpressItem::onItemBtnClicked(bool checked)
{
    Q_UNUSED(checked)
    // The button carries its company; sender() is the one place that says which was clicked.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    emit signalExpressItemName(button->text(), button->property("code").toString());
}
