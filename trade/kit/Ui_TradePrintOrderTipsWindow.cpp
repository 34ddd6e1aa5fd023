#include "Ui_TradePrintOrderTipsWindow.h"

#include <QCoreApplication>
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

const char kStyle[] = "*{font-family: Microsoft YaHei;}\n"
                      "QTableView{border:1px solid #eeeeee;border-radius:4px;"
                      "gridline-color:#eeeeee;background:#ffffff;font-size:13px;color:#666666;}\n"
                      "QTableView::item{padding:0 8px;}\n"
                      "QTableView::item:selected{background:#EBF3FF;color:#666666;}\n"
                      "QHeaderView::section{color:#333333;background:#f8f8f8;height:38px;"
                      "font-size:13px;border:none;border-right:1px solid #eeeeee;"
                      "border-bottom:1px solid #eeeeee;padding:0 10px;}\n"
                      "QHeaderView::section:first{border-left:1px solid #eeeeee;}\n"
                      "QScrollBar:vertical{width:6px;background:#ffffff;border:none;}\n"
                      "QScrollBar:horizontal{height:6px;background:#ffffff;border:none;}\n"
                      "QScrollBar::handle{background:#cccccc;border-radius:3px;}\n"
                      "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;"
                      "border:none;width:0px;height:0px;}\n"
                      "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}\n";
} // namespace

void Ui_TradePrintOrderTipsWindow::setupUi(QWidget *target)
{
    if (target->objectName().isEmpty())
        target->setObjectName(QStringLiteral("TradePrintOrderTipsWindow"));
    target->resize(980, 300);
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    target->setSizePolicy(policy);
    target->setMinimumWidth(980);
    target->setMaximumWidth(980);
    target->setStyleSheet(QLatin1String(kStyle));

    verticalLayout = new QVBoxLayout(target);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);

    horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(10);
    horizontalLayout_3->setContentsMargins(10, 0, 10, 0);
    titleLabel = new QLabel(target);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleLabel->setFixedHeight(36);
    horizontalLayout_3->addWidget(titleLabel);
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum);
    horizontalLayout_3->addItem(horizontalSpacer);
    sysMin = titleButton(target, "sysMin");
    horizontalLayout_3->addWidget(sysMin);
    sysClose = titleButton(target, "sysClose");
    sysClose->setAutoDefault(false);
    sysClose->setDefault(false);
    sysClose->setFlat(false);
    horizontalLayout_3->addWidget(sysClose);
    verticalLayout->addLayout(horizontalLayout_3);

    bodyWidget = new QWidget(target);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    bodyWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setObjectName(QStringLiteral("bodylayout"));
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    verticalLayout->addWidget(bodyWidget);

    bottomWidget = new QWidget(target);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    bottomWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bottomWidget->setFixedHeight(46);
    horizontalLayout = new QHBoxLayout(bottomWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    const QMargins styled = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(styled.left(), 0, styled.right(), 0);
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
    progressBar->setStyleSheet(QString());
    horizontalLayout->addWidget(progressBar);
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    progresstext->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    horizontalLayout->addWidget(progresstext);
    previewBtn = bottomButton(bottomWidget, "previewBtn");
    horizontalLayout->addWidget(previewBtn);
    saveBtn = bottomButton(bottomWidget, "saveBtn");
    horizontalLayout->addWidget(saveBtn);
    cancelBtn = bottomButton(bottomWidget, "cancelBtn");
    horizontalLayout->addWidget(cancelBtn);
    verticalLayout->addWidget(bottomWidget);

    retranslateUi(target);
    QMetaObject::connectSlotsByName(target);
}

void Ui_TradePrintOrderTipsWindow::retranslateUi(QWidget *target)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("TradePrintOrderTipsWindow", text);
    };
    target->setWindowTitle(tr("TradePrintOrderTipsWindow"));
    titleLabel->setText(QString());
#if QT_CONFIG(tooltip)
    sysMin->setToolTip(tr("最小化"));
    sysClose->setToolTip(tr("关闭"));
#endif
    sysMin->setText(QString());
    sysClose->setText(QString());
    msglabel->setText(tr("TextLabel"));
    progresstext->setText(QString());
    previewBtn->setText(tr("打印预览"));
    saveBtn->setText(tr("打印"));
    cancelBtn->setText(tr("取消"));
}
