/*
 * Builds the frame of the print dialog: a title row with two window buttons, an empty body and a
 * bottom bar with message, progress and three action buttons. It connects no signals and fills
 * neither the title nor the body, so the code that calls setupUi does that afterwards. The style
 * sheet comes last and covers tables put into the body later.
 */
#include "Ui_TradePrintOrderTipsWindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Without a focus policy the Tab key and clicks leave the focus where it is, so pressing a title
// button does not take it from a field in the body.
QPushButton *titleButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(20, 20);
    button->setIconSize(QSize(30, 30));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton *bottomButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(90, 30);
    return button;
}
} // namespace

void Ui_TradePrintOrderTipsWindow::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("TradePrintOrderTipsWindow"));
    dialog->resize(980, 300);
    // Only the width is fixed. The height starts at 300 and can change with the content.
    dialog->setFixedWidth(980);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(8, 8, 8, 8);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    titleRow->setContentsMargins(10, 0, 10, 0);
    titleLabel = new QLabel(dialog);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFixedHeight(36);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    sysMin = titleButton(dialog, "sysMin");
    sysClose = titleButton(dialog, "sysClose");
    titleRow->addWidget(sysMin);
    titleRow->addWidget(sysClose);
    verticalLayout->addLayout(titleRow);

    bodyWidget = new QWidget(dialog);
    bodyWidget->setObjectName(QStringLiteral("bodyWidget"));
    // This layout stays empty here and receives the content of the dialog.
    bodylayout = new QVBoxLayout(bodyWidget);
    bodylayout->setObjectName(QStringLiteral("bodylayout"));
    bodylayout->setSpacing(14);
    bodylayout->setContentsMargins(14, 14, 14, 14);
    verticalLayout->addWidget(bodyWidget);

    bottomWidget = new QWidget(dialog);
    bottomWidget->setObjectName(QStringLiteral("bottomWidget"));
    // Title and bottom bar have fixed heights, so the body takes the rest: at the starting height
    // 300 - 16 for the margins - 36 - 46 leaves 202.
    bottomWidget->setFixedHeight(46);
    auto *bottomRow = new QHBoxLayout(bottomWidget);
    bottomRow->setSpacing(6);
    msglabel = new QLabel(bottomWidget);
    msglabel->setObjectName(QStringLiteral("msglabel"));
    progressBar = new QProgressBar(bottomWidget);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setFixedSize(110, 8);
    progressBar->setTextVisible(false);
    progresstext = new QLabel(bottomWidget);
    progresstext->setObjectName(QStringLiteral("progresstext"));
    previewBtn = bottomButton(bottomWidget, "previewBtn", QStringLiteral("打印预览"));
    saveBtn = bottomButton(bottomWidget, "saveBtn", QStringLiteral("打印"));
    cancelBtn = bottomButton(bottomWidget, "cancelBtn", QStringLiteral("取消"));
    bottomRow->addWidget(msglabel);
    bottomRow->addWidget(progressBar);
    bottomRow->addWidget(progresstext);
    bottomRow->addStretch();
    bottomRow->addWidget(previewBtn);
    bottomRow->addWidget(saveBtn);
    bottomRow->addWidget(cancelBtn);
    verticalLayout->addWidget(bottomWidget);

    // The rules reach only table views whose dynamic property cmtable is true. Set the property
    // before the table is first shown, because Qt does not restyle a widget when a property
    // changes later.
    dialog->setStyleSheet(QStringLiteral(
        "QTableView[cmtable=true]{border:1px solid #eeeeee;gridline-color:#eeeeee;"
        "font-size:12px;color:#333333;}"
        "QTableView[cmtable=true] QHeaderView::section{background:#f5f5f5;border:none;"
        "border-right:1px solid #eeeeee;border-bottom:1px solid #eeeeee;padding-left:8px;"
        "height:40px;color:#666666;}"));
}
