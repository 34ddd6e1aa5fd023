/*
 * Builds a row of four flat buttons and turns their clicks into signals for the bar that holds
 * them. Three clicks are relayed signal to signal, while the fourth goes through a slot bound by
 * object name. The combine button is optional: the constructor takes it out for supplier types
 * other than "LP", and the hide and show methods change the fixed width and the margins together
 * with it.
 */
#include "TrademanagerFunctionButton.h"

#include "app/CommonData.h"
#include "app/CommonUtils.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPushButton>

namespace {
// Kept as UTF-8 bytes because of the font name, hence the fromUtf8 where it is used.
const char kPlainStyle[]
    = "QPushButton{border:none;background:transparent;font-size:12px;font-family:\"微软雅黑\";"
      "color:#666666;}QPushButton:hover{color:#0066FF;}";
}

TrademanagerFunctionButton::TrademanagerFunctionButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TrademanagerFunctionButton"));
    setWindowTitle(tr("Form"));
    setFixedSize(244, 46);
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_query = new QPushButton(tr("查询"), this);
    m_query->setObjectName(QStringLiteral("pushButton"));
    m_query->setFixedSize(60, 30);
    m_query->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #0066FF;border-radius:2px;"
                                          "font-size:12px;color:#0066FF;background:transparent;}"));
    m_reset = new QPushButton(tr("重置"), this);
    m_reset->setObjectName(QStringLiteral("pushButton_2"));
    m_reset->setMinimumWidth(44);
    m_reset->setFixedHeight(46);
    m_reset->setStyleSheet(QString::fromUtf8(kPlainStyle));
    m_userList = new QPushButton(tr("自定义列表"), this);
    m_userList->setObjectName(QStringLiteral("pushButton_3"));
    m_userList->setFixedHeight(46);
    m_userList->setStyleSheet(QString::fromUtf8(kPlainStyle));
    m_combine = new QPushButton(tr("合并视图"), this);
    m_combine->setObjectName(QStringLiteral("pushButton_4"));
    m_combine->setFixedHeight(46);
    m_combine->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;font-size:12px;"
                       "font-family:\"微软雅黑\";color:#0066FF;}"));
    for (QPushButton *button : {m_query, m_reset, m_userList, m_combine}) {
        m_layout->addWidget(button);
        button->setCursor(Qt::PointingHandCursor);
    }

    connect(m_query, &QPushButton::clicked, this, &TrademanagerFunctionButton::QueryBtnClick);
    connect(m_reset, &QPushButton::clicked, this, &TrademanagerFunctionButton::ResetBtnClick);
    connect(m_userList, &QPushButton::clicked, this, &TrademanagerFunctionButton::UserListBtnClick);
    // Binds on_pushButton_4_clicked by matching "pushButton_4", so the object names must be set
    // before this call. Renaming the button or the slot would break the link without a compile
    // error, and an extra connect would emit the signal twice.
    QMetaObject::connectSlotsByName(this);

    if (CommonData::getInstance()->getUserInfo().supplierType != QLatin1String("LP"))
        HideCombineViewBtn();
    CommonUtils::usesWidgetRectLayout({m_query, m_reset, m_userList, m_combine});
}

void TrademanagerFunctionButton::HideCombineViewBtn()
{
    m_combine->hide();
    setFixedWidth(194);
    // Leaving the layout does not delete the button: it stays a hidden child, so
    // ShowCombineViewBtn can put it back.
    m_layout->removeWidget(m_combine);
    m_layout->setContentsMargins(3, 0, 10, 0);
}

void TrademanagerFunctionButton::ShowCombineViewBtn()
{
    setFixedWidth(244);
    // The check keeps a second call from adding the button again. addWidget appends, so the button
    // returns to its place at the end of the row.
    if (m_layout->indexOf(m_combine) < 0)
        m_layout->addWidget(m_combine);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_combine->show();
}

void TrademanagerFunctionButton::on_pushButton_4_clicked()
{
    emit CombineBViewBtnClick();
}
