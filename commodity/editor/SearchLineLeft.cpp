#include "SearchLineLeft.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char *const kMagnifier
    = "border-style:none;image: url(:/Resource/CommodityManagerWindow/search.png);";
}

SearchLineLeft::SearchLineLeft(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchLineLeft"));
    resize(275, 32);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(frame);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_button->setMinimumSize(14, 14);
    m_button->setMaximumSize(28, 28);
    m_button->setFlat(true);
    m_lineEdit = new QLineEdit(frame);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setMinimumHeight(28);
    m_lineEdit->setFrame(false);
    row->addWidget(m_button);
    row->addWidget(m_lineEdit);
    outer->addWidget(frame);

    setStyleSheet(QStringLiteral("background-color:#F6F6F6"));
    m_lineEdit->setStyleSheet(QStringLiteral("color:#BBBBBB;"));
    onTextChanged(QString());
    connect(m_lineEdit, &QLineEdit::textChanged, this, &SearchLineLeft::onTextChanged);
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &SearchLineLeft::onLineEditReturnPressed);
    connect(m_button, &QPushButton::clicked, this, &SearchLineLeft::on_pushButton_clicked);
}

void SearchLineLeft::setPlaceholdText(const QString &text)
{
    m_lineEdit->setPlaceholderText(text);
}

QString SearchLineLeft::text()
{
    m_text = m_lineEdit->text();
    return m_text;
}

void SearchLineLeft::onLineEditReturnPressed()
{
    emit searchContent(m_lineEdit->text());
}

void SearchLineLeft::on_pushButton_clicked()
{
    if (!m_lineEdit->text().isEmpty())
        emit searchContent(m_lineEdit->text());
}

void SearchLineLeft::onTextChanged(QString text)
{
    if (text.isEmpty())
        m_button->setStyleSheet(QLatin1String(kMagnifier));
}

void SearchLineLeft::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QColor(QStringLiteral("#F6F6F6")));
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
