/*
 * Lays out a label and a flat button in one row and turns mouse releases and button clicks into
 * signals that carry the label's current text. The label is the only store of the name, so a later
 * setText also changes what both signals report.
 */
#include "UserComboView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

UserComboView::UserComboView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UserComboView"));
    setWindowTitle(QStringLiteral("Form"));
    resize(230, 36);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    const int left = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    layout->setContentsMargins(left, 0, 0, 0);
    m_text = new QLabel(QStringLiteral("TextLabel"), this);
    m_text->setObjectName(QStringLiteral("label_text"));
    m_text->setStyleSheet(
        QStringLiteral("QLabel{font-family:\"Microsoft YaHei\";font-size:12px;color:#666666;}"
                       "QLabel:hover{color:#0066ff;}"));
    m_icon = new QPushButton(this);
    m_icon->setObjectName(QStringLiteral("pushButton_ico"));
    m_icon->setFlat(true);
    m_icon->setFixedSize(35, 35);
    layout->addWidget(m_text);
    layout->addWidget(m_icon);
    connect(m_icon, &QPushButton::clicked, this, [this] { emit delitem(m_text->text()); });
}

UserComboView::~UserComboView() = default;

void UserComboView::setText(const QString &text)
{
    m_text->setText(text);
}

QString UserComboView::getText() const
{
    return m_text->text();
}

void UserComboView::hideIcon()
{
    m_icon->hide();
}

// A QLabel leaves plain releases unhandled, so they reach the row, while the button takes its own
// left clicks: deleting does not also select. The mouse button is not checked here.
void UserComboView::mouseReleaseEvent(QMouseEvent *event)
{
    emit clickitem(m_text->text());
    QWidget::mouseReleaseEvent(event);
}
