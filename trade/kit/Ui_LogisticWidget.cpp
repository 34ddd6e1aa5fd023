#include "Ui_LogisticWidget.h"

#include "DeliveryFormStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLineEdit *fieldEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(160, 28);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setProperty("lineedit", true);
    return edit;
}

QLabel *titleLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("title", true);
    return label;
}
} // namespace

void Ui_LogisticWidget::setupUi(QWidget *container)
{
    if (container->objectName().isEmpty())
        container->setObjectName(QStringLiteral("LogisticWidget"));
    container->resize(737, 32);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    verticalLayout = new QVBoxLayout(container);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(14);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout_4 = new QHBoxLayout;
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(12);
    const QMargins margins = horizontalLayout_4->contentsMargins();
    horizontalLayout_4->setContentsMargins(margins.left(), margins.top(), 0, margins.bottom());

    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    label_2 = titleLabel(container, "label_2");
    horizontalLayout_2->addWidget(label_2);
    deliverymanEdit = fieldEdit(container, "deliverymanEdit");
    horizontalLayout_2->addWidget(deliverymanEdit);
    horizontalLayout_4->addLayout(horizontalLayout_2);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    label_3 = titleLabel(container, "label_3");
    horizontalLayout_3->addWidget(label_3);
    numberEdit = fieldEdit(container, "numberEdit");
    horizontalLayout_3->addWidget(numberEdit);
    horizontalLayout_4->addLayout(horizontalLayout_3);

    senBtn = new QPushButton(container);
    senBtn->setObjectName(QStringLiteral("senBtn"));
    senBtn->setFixedSize(90, 30);
    senBtn->setStyleSheet(DeliveryFormStyles::sendButton());
    horizontalLayout_4->addWidget(senBtn);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_4->addItem(horizontalSpacer);
    verticalLayout->addLayout(horizontalLayout_4);

    retranslateUi(container);
    QMetaObject::connectSlotsByName(container);
}

void Ui_LogisticWidget::standTitlesAtFields()
{
    // As the batch row's titles: no padding before 送货人, no stretch between title and field.
    label_2->setText(QStringLiteral("送货人："));
    for (QLabel *title : {label_2, label_3})
        title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void Ui_LogisticWidget::retranslateUi(QWidget *container)
{
    container->setWindowTitle(QStringLiteral("LogisticWidget"));
    label_2->setText(QStringLiteral("   送货人："));
    label_3->setText(QStringLiteral("联系电话："));
    senBtn->setText(QStringLiteral("发货"));
}
