#include "Ui_DeliverGoodsTipsWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QPushButton *titleButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setFocusPolicy(Qt::ClickFocus);
    button->setIconSize(QSize(30, 30));
    button->setCheckable(false);
    return button;
}

QPushButton *bottomButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(90, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

const char formStyle[]
    = "*{font-family:\"Microsoft YaHei\";}"
      "QLineEdit[lineedit=true]{border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
      "color:#666666;}"
      "QTableView{border-radius:4px;gridline-color:#eeeeee;border:1px solid #eeeeee;"
      "background:#ffffff;}"
      "QTableView::item{font-size:13px;color:#666666;padding:0 8px;}"
      "QTableView::item:selected{background:#EBF3FF;}"
      "QHeaderView::section{height:38px;font-size:13px;color:#333333;background:#f8f8f8;"
      "border:1px solid #eeeeee;border-left:none;padding:0 10px;}"
      "QHeaderView::section:first{border-left:1px solid #eeeeee;}"
      "QScrollBar:vertical{width:6px;background:#ffffff;}"
      "QScrollBar:horizontal{height:6px;background:#ffffff;}"
      "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
      "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;}"
      "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}";
} // namespace

void Ui_DeliverGoodsTipsWindow::setupUi(QWidget *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DeliverGoodsTipsWindow"));
    dialog->resize(980, 199);
    dialog->setMinimumWidth(980);
    dialog->setMaximumWidth(980);
    dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    dialog->setStyleSheet(QLatin1String(formStyle));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(10, 0, 10, 0);
    titleLabel = new QLabel(dialog);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(36);
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout_3->addWidget(titleLabel);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer);
    sysMin = titleButton(dialog, "sysMin");
    horizontalLayout_3->addWidget(sysMin);
    sysClose = titleButton(dialog, "sysClose");
    sysClose->setAutoDefault(false);
    sysClose->setFlat(false);
    horizontalLayout_3->addWidget(sysClose);
    verticalLayout->addLayout(horizontalLayout_3);

    bodyWidget = new QWidget(dialog);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setObjectName(QStringLiteral("bodylayout"));
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    verticalLayout->addWidget(bodyWidget);

    bottomWidget = new QWidget(dialog);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setFixedHeight(46);
    bottomWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(bottomWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    const QMargins margins = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(margins.left(), 0, margins.right(), 0);
    msglabel = new QLabel(bottomWidget);
    msglabel->setObjectName(QStringLiteral("msglabel"));
    horizontalLayout->addWidget(msglabel);
    progressBar = new QProgressBar(bottomWidget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setFixedSize(110, 8);
    progressBar->setValue(50);
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setTextVisible(false);
    progressBar->setOrientation(Qt::Horizontal);
    progressBar->setInvertedAppearance(false);
    horizontalLayout->addWidget(progressBar);
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    progresstext->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(progresstext);
    previewBtn = bottomButton(bottomWidget, "previewBtn");
    horizontalLayout->addWidget(previewBtn);
    clearBtn = bottomButton(bottomWidget, "clearBtn");
    horizontalLayout->addWidget(clearBtn);
    saveBtn = bottomButton(bottomWidget, "saveBtn");
    horizontalLayout->addWidget(saveBtn);
    cancelBtn = bottomButton(bottomWidget, "cancelBtn");
    horizontalLayout->addWidget(cancelBtn);
    verticalLayout->addWidget(bottomWidget);

    retranslateUi(dialog);
    sysClose->setDefault(false);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_DeliverGoodsTipsWindow::retranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(QStringLiteral("DeliverGoodsTipsWindow"));
    titleLabel->setText(QString());
    sysMin->setToolTip(QStringLiteral("最小化"));
    sysMin->setText(QString());
    sysClose->setToolTip(QStringLiteral("关闭"));
    sysClose->setText(QString());
    msglabel->setText(QStringLiteral("TextLabel"));
    progresstext->setText(QString());
    previewBtn->setText(QStringLiteral("预览"));
    clearBtn->setText(QStringLiteral("清空"));
    saveBtn->setText(QStringLiteral("发货"));
    cancelBtn->setText(QStringLiteral("关闭"));
}
