#include "FloatingSearch.h"

#include "BarResources.h"
#include "SearchLineEdit.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

FloatingSearch::FloatingSearch(QWidget *parent)
    : QWidget(parent)
{
    BarResources::ensureLoaded();
    setObjectName(QStringLiteral("FloatingSearch"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(247, 40);
    setStyleSheet(QStringLiteral(
        "QWidget#FloatingSearch{\n\tborder-image:url(:/res_main/float/search_back.png);\n}"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(76, 0, 5, 0);
    m_edit = new SearchLineEdit(this);
    m_edit->setObjectName(QStringLiteral("floatlineEdit"));
    m_edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_edit->setFixedHeight(40);
    layout->addWidget(m_edit);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("btn_close"));
    m_close->setFixedSize(16, 16);
    m_close->setStyleSheet(QStringLiteral(
        "QPushButton{\nborder-image: url(:/res_main/float/close.png);\n}\nQPushButton::hover{\n"
        "border-image:url(:/res_main/float/close_hover.png);\n}"));
    layout->addWidget(m_close);
    connect(m_close, &QPushButton::clicked, this, &FloatingSearch::on_btn_close_clicked);
    connect(m_edit, &SearchLineEdit::resultSelected, this, &FloatingSearch::finishSearch);
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit{background: #ffffff;border:none;color: #666666;}"));
}

void FloatingSearch::finishSearch()
{
    m_edit->clear();
    emit searchFinished();
}

void FloatingSearch::on_btn_close_clicked()
{
    finishSearch();
}

void FloatingSearch::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
