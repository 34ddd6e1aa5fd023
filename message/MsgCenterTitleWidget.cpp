/*
 * Builds a frameless vertical scroll area around an empty column and keeps that column's layout as
 * the one thing other code needs. Rows are not created here: a caller adds them through
 * getTitleLayout().
 */
#include "MsgCenterTitleWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

MsgCenterTitleWidget::MsgCenterTitleWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MsgCenterTitleWidget"));
    setWindowTitle(QStringLiteral("MsgCenterTitleWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShadow(QFrame::Plain);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scrollArea->setWidgetResizable(true);
    verticalLayout->addWidget(scrollArea);

    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_titleLayout = new QVBoxLayout(contents);
    m_titleLayout->setObjectName(QStringLiteral("titleLayout"));
    m_titleLayout->setSpacing(0);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    // Ties the contents widget's size limits to its rows, so the scroll range follows when a row
    // is added or changes height.
    m_titleLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The scroll area takes ownership of contents, which was created without a parent. Its layout
    // is already in place at this point.
    scrollArea->setWidget(contents);
}
