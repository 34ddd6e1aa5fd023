/*
 * Sets up an overlay whose background comes from its style sheet and is drawn in paintEvent. The
 * four margins are only stored and handed back: setting them moves nothing, so the owner must read
 * them and set the geometry.
 */
#include "CommonMaskWidget.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

CommonMaskWidget::CommonMaskWidget(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonMaskWidget"));
    resize(400, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The selector matches the object name, so a renamed mask loses this rule.
    setStyleSheet(QStringLiteral("QWidget#CommonMaskWidget{background-color:transparent;}"));
    setWindowTitle(QStringLiteral("CommonMaskWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout_2"));
    m_layout->setSpacing(8);
    m_layout->setContentsMargins(8, 8, 8, 8);
    // Closing deletes the mask; a pointer kept past close() dangles.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::SubWindow);
}

void CommonMaskWidget::showMaskWidget()
{
    // Puts the mask above the siblings that exist now; later ones stack over it.
    raise();
    show();
}

void CommonMaskWidget::setMargin(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

void CommonMaskWidget::getMargin(int &left, int &top, int &right, int &bottom) const
{
    left = m_left;
    top = m_top;
    right = m_right;
    bottom = m_bottom;
}

void CommonMaskWidget::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
