#include "HistoryPageForm.h"

#include "app/CommonUtils.h"
#include "widgets/pickers/TimeSelectWidget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

void HistoryPageForm::build(QWidget *page,
                            QTableView *table,
                            QLineEdit **fileName,
                            TimeSelectWidget **range,
                            QPushButton **search)
{
    page->setStyleSheet(QStringLiteral(
        "QScrollBar:horizontal{background:white;height:6px;}"
        "QScrollBar:vertical{background:white;width:6px;}"
        "QScrollBar::handle{background:#cccccc;border-radius:3px;}"
        "QScrollBar::add-line,QScrollBar::sub-line{background:transparent;}"
        "QWidget#widget{background:white;}"
        "QLineEdit{background:white;border:1px solid #DDDDDD;border-radius:4px;font-size:12px;"
        "color:#BBBBBB;}"
        "QPushButton#searchBtn{background:white;border-radius:4px;font-size:12px;color:#bbbbbb;"
        "border:1px solid #dddddd;}"
        "QPushButton#searchBtn:hover{border:1px solid #0066FF;color:#0066FF;}"));
    auto *outer = new QVBoxLayout(page);
    outer->setSpacing(0);
    outer->setContentsMargins(15, 0, 15, 15);
    auto *panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setSpacing(0);
    column->setContentsMargins(10, 10, 10, 10);
    auto *bar = new QHBoxLayout;
    bar->setSpacing(8);
    bar->setContentsMargins(-1, 12, -1, 12);
    bar->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    *fileName = new QLineEdit(panel);
    (*fileName)->setObjectName(QStringLiteral("fileNameEdit"));
    (*fileName)->setFixedSize(220, 30);
    (*fileName)->setPlaceholderText(QStringLiteral("文件名"));
    *range = new TimeSelectWidget(panel);
    (*range)->setObjectName(QStringLiteral("timeSelect"));
    (*range)->setFixedSize(330, 30);
    *search = new QPushButton(QStringLiteral("查询"), panel);
    (*search)->setObjectName(QStringLiteral("searchBtn"));
    (*search)->setFixedSize(60, 30);
    bar->addWidget(*fileName);
    bar->addWidget(*range);
    bar->addWidget(*search);
    column->addLayout(bar);
    table->setParent(panel);
    table->setObjectName(QStringLiteral("tableView"));
    table->setFrameShape(QFrame::NoFrame);
    column->addWidget(table);
    CommonUtils::usesWidgetRectLayout({*search, *range, *fileName});
}
