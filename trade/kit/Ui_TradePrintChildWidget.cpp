#include "Ui_TradePrintChildWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char kStyle[]
    = "QLabel{color:#666666;font-size:12px;}\n"
      "QComboBox{border:1px solid #DDDDDD;border-radius:4px;background:#ffffff;"
      "font-size:12px;color:#666666;padding:0 6px;}\n"
      "QComboBox::drop-down{width:24px;border-left:none;}\n"
      "QComboBox::down-arrow{image:url(:/images/xiala.png);}\n"
      "QComboBox QAbstractItemView::item{height:26px;}\n"
      "QComboBox QAbstractItemView::item:selected,QComboBox QAbstractItemView::item:hover{"
      "color:#ffffff;background:rgb(51, 153, 255);}\n";

// A row widget with a horizontal box without margins.
QWidget *row(QWidget *parent, const char *name, QHBoxLayout *&layout, const char *layoutName)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(QLatin1String(name));
    layout = new QHBoxLayout(widget);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

QLabel *titleLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setProperty("title", true);
    return label;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(370, 28);
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedHeight(28);
    return button;
}

QLineEdit *offsetEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(42, 28);
    return edit;
}

QLabel *unitLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedHeight(28);
    return label;
}

QSpacerItem *rowSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

void Ui_TradePrintChildWidget::setupUi(QWidget *target)
{
    if (target->objectName().isEmpty())
        target->setObjectName(QStringLiteral("TradePrintChildWidget"));
    target->resize(682, 186);
    target->setStyleSheet(QLatin1String(kStyle));
    verticalLayout = new QVBoxLayout(target);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(12);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    widget1 = row(target, "widget1", horizontalLayout_2, "horizontalLayout_2");
    label = titleLabel(widget1, "label");
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_2->addWidget(label);
    printBox = combo(widget1, "printBox");
    horizontalLayout_2->addWidget(printBox);
    horizontalSpacer = rowSpacer();
    horizontalLayout_2->addItem(horizontalSpacer);
    verticalLayout->addWidget(widget1);

    widget2 = row(target, "widget2", horizontalLayout_3, "horizontalLayout_3");
    label_2 = titleLabel(widget2, "label_2");
    horizontalLayout_3->addWidget(label_2);
    deliverBox = combo(widget2, "deliverBox");
    horizontalLayout_3->addWidget(deliverBox);
    horizontalSpacer_2 = rowSpacer();
    horizontalLayout_3->addItem(horizontalSpacer_2);
    verticalLayout->addWidget(widget2);

    tmpaltewidget = row(target, "tmpaltewidget", horizontalLayout_4, "horizontalLayout_4");
    horizontalLayout_4->setSpacing(6);
    label_3 = titleLabel(tmpaltewidget, "label_3");
    horizontalLayout_4->addWidget(label_3);
    tmplateBox = combo(tmpaltewidget, "tmplateBox");
    horizontalLayout_4->addWidget(tmplateBox);
    horizontalSpacer_3 = rowSpacer();
    horizontalLayout_4->addItem(horizontalSpacer_3);
    verticalLayout->addWidget(tmpaltewidget);

    widget3 = row(target, "widget3", horizontalLayout_5, "horizontalLayout_5");
    label_4 = titleLabel(widget3, "label_4");
    horizontalLayout_5->addWidget(label_4);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    leftBtn = radio(widget3, "leftBtn");
    leftBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout->addWidget(leftBtn);
    rightBtn = radio(widget3, "rightBtn");
    horizontalLayout->addWidget(rightBtn);
    lrEdit = offsetEdit(widget3, "lrEdit");
    horizontalLayout->addWidget(lrEdit);
    label_5 = unitLabel(widget3, "label_5");
    horizontalLayout->addWidget(label_5);
    line = new QFrame(widget3);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(18);
    line->setStyleSheet(QStringLiteral("color:rgb(200,200,200);\nmargin-top:2px;"));
    horizontalLayout->addWidget(line);
    upBtn = radio(widget3, "upBtn");
    horizontalLayout->addWidget(upBtn);
    downBtn = radio(widget3, "downBtn");
    horizontalLayout->addWidget(downBtn);
    udEdit = offsetEdit(widget3, "udEdit");
    horizontalLayout->addWidget(udEdit);
    label_6 = unitLabel(widget3, "label_6");
    horizontalLayout->addWidget(label_6);
    horizontalSpacer_4 = rowSpacer();
    horizontalLayout->addItem(horizontalSpacer_4);
    horizontalLayout_5->addLayout(horizontalLayout);
    verticalLayout->addWidget(widget3);

    checkBox = new QCheckBox(target);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    checkBox->setFixedHeight(16);
    checkBox->setChecked(false);
    checkBox->setStyleSheet(QString());
    verticalLayout->addWidget(checkBox);

    retranslateUi(target);
    QMetaObject::connectSlotsByName(target);
}

void Ui_TradePrintChildWidget::retranslateUi(QWidget *target)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("TradePrintChildWidget", text);
    };
    target->setWindowTitle(tr("Form"));
    label->setText(tr("   打印机："));
    label_2->setText(tr("发货信息："));
    label_3->setText(tr("运单模板："));
    label_4->setText(tr("打印偏移："));
    leftBtn->setText(tr("向左"));
    rightBtn->setText(tr("向右"));
    lrEdit->setText(tr("0.0"));
    label_5->setText(tr("mm"));
    upBtn->setText(tr("向上"));
    downBtn->setText(tr("向下"));
    udEdit->setText(tr("0.0"));
    label_6->setText(tr("mm"));
    checkBox->setText(tr("CheckBox"));
}
