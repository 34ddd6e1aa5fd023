#include "Ui_ContactlogisticsWidget.h"

#include "DeliveryFormStyles.h"
#include "trade/kit/ExpressEditWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLabel *titleLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("title", true);
    return label;
}

QHBoxLayout *fieldRow(const char *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(6);
    return row;
}

const char comboStyle[]
    = "QComboBox{border:1px solid #DDDDDD;border-radius:4px;background:#ffffff;font-size:12px;"
      "color:#666666;padding:0 6px;}"
      "QComboBox::drop-down{width:24px;border-left:none;}"
      "QComboBox::down-arrow{image:url(:/images/xiala.png);}"
      "QComboBox QAbstractItemView{font-size:12px;color:#666666;background:#ffffff;"
      "border:1px solid #DDDDDD;}"
      "QComboBox QAbstractItemView::item{height:26px;}"
      "QComboBox QAbstractItemView::item:selected,QComboBox QAbstractItemView::item:hover{"
      "color:#ffffff;background:rgb(51,153,255);}";

const char companyStyle[] = "QPushButton#expressPopBtn{border:none;background:transparent;"
                            "image:url(:/images/xiala.png);image-position:center;}"
                            "QLineEdit{padding-right:28px;}";
} // namespace

void Ui_ContactlogisticsWidget::setupUi(QWidget *container)
{
    if (container->objectName().isEmpty())
        container->setObjectName(QStringLiteral("ContactlogisticsWidget"));
    container->resize(738, 62);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    verticalLayout = new QVBoxLayout(container);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(14);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    logisticlayout = new QHBoxLayout;
    logisticlayout->setObjectName(QStringLiteral("logisticlayout"));
    logisticlayout->setSpacing(12);
    const QMargins margins = logisticlayout->contentsMargins();
    logisticlayout->setContentsMargins(margins.left(), margins.top(), 0, margins.bottom());

    horizontalLayout = fieldRow("horizontalLayout");
    label = titleLabel(container, "label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout->addWidget(label);
    companyEdit = new ExpressEditWidget(container);
    companyEdit->setObjectName(QStringLiteral("companyEdit"));
    companyEdit->setFixedSize(180, 28);
    companyEdit->setContextMenuPolicy(Qt::NoContextMenu);
    companyEdit->setProperty("lineedit", true);
    companyEdit->setStyleSheet(QLatin1String(companyStyle));
    horizontalLayout->addWidget(companyEdit);
    logisticlayout->addLayout(horizontalLayout);

    horizontalLayout_2 = fieldRow("horizontalLayout_2");
    label_2 = titleLabel(container, "label_2");
    horizontalLayout_2->addWidget(label_2);
    waybillnumberEdit = new QLineEdit(container);
    waybillnumberEdit->setObjectName(QStringLiteral("waybillnumberEdit"));
    waybillnumberEdit->setFixedSize(180, 28);
    waybillnumberEdit->setContextMenuPolicy(Qt::NoContextMenu);
    waybillnumberEdit->setProperty("lineedit", true);
    horizontalLayout_2->addWidget(waybillnumberEdit);
    logisticlayout->addLayout(horizontalLayout_2);

    horizontalLayout_3 = fieldRow("horizontalLayout_3");
    incrementalLabel = titleLabel(container, "incrementalLabel");
    horizontalLayout_3->addWidget(incrementalLabel);
    incrementalBox = new QComboBox(container);
    incrementalBox->setObjectName(QStringLiteral("incrementalBox"));
    incrementalBox->setFixedSize(70, 28);
    incrementalBox->setContextMenuPolicy(Qt::NoContextMenu);
    incrementalBox->setStyleSheet(QLatin1String(comboStyle));
    horizontalLayout_3->addWidget(incrementalBox);
    logisticlayout->addLayout(horizontalLayout_3);

    senBtn = new QPushButton(container);
    senBtn->setObjectName(QStringLiteral("senBtn"));
    senBtn->setFixedSize(90, 30);
    senBtn->setStyleSheet(DeliveryFormStyles::sendButton());
    logisticlayout->addWidget(senBtn);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    logisticlayout->addItem(horizontalSpacer);
    verticalLayout->addLayout(logisticlayout);

    checkBox = new QCheckBox(container);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setFixedHeight(16);
    checkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    checkBox->setChecked(false);
    verticalLayout->addWidget(checkBox);

    retranslateUi(container);
    QMetaObject::connectSlotsByName(container);
}

void Ui_ContactlogisticsWidget::retranslateUi(QWidget *container)
{
    container->setWindowTitle(QStringLiteral("ContactlogisticsWidget"));
    label->setText(QStringLiteral("物流公司："));
    label_2->setText(QStringLiteral("运单号："));
    incrementalLabel->setText(QStringLiteral("递增："));
    senBtn->setText(QStringLiteral("发货"));
    checkBox->setText(QStringLiteral("CheckBox"));
}
