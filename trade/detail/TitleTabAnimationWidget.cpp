/*
 * Draws a sliding underline below a row of buttons. A click reaches onbuttonClicked, which starts
 * a 200 ms animation from the former button's position to the new one and emits the index. The
 * animation's values arrive in onvalueChanged, which stores them in m_lineX and repaints.
 */
#include "TitleTabAnimationWidget.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

TitleTabAnimationWidget::TitleTabAnimationWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleTabAnimationWidget"));
    resize(641, 49);
    m_titleLayout = new QHBoxLayout(this);
    m_titleLayout->setObjectName(QStringLiteral("titleLayout"));
    m_titleLayout->setSpacing(1);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    m_group = new QButtonGroup(this);
    connect(m_group, &QButtonGroup::idClicked, this, &TitleTabAnimationWidget::onbuttonClicked);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(200);
    connect(m_animation,
            &QVariantAnimation::valueChanged,
            this,
            &TitleTabAnimationWidget::onvalueChanged);
}

// Each button's group id is its index in titles. The first one is chosen at the end, which emits
// signalBtnclicked(0), so listeners have to be connected before this call.
void TitleTabAnimationWidget::addModuleBtn(const QStringList &titles)
{
    m_hasButtons = true;
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0) {
            auto *line = new QFrame(this);
            line->setFrameShape(QFrame::VLine);
            line->setFixedSize(1, 14);
            line->setStyleSheet(QStringLiteral("color:#eeeeee;"));
            m_titleLayout->addWidget(line);
        }
        auto *button = new QPushButton(titles.at(i), this);
        button->setFixedSize(buttonWidth, 46);
        m_group->addButton(button, i);
        m_titleLayout->addWidget(button);
    }
    m_titleLayout->addStretch();
    onbuttonClicked(0);
}

void TitleTabAnimationWidget::onbuttonClicked(int index)
{
    m_previous = m_current;
    m_current = index;
    // A slide still running is stopped before its ends are replaced. Going from button 0 to button
    // 2 then runs from 0 to 2 * 111 = 222.
    m_animation->stop();
    m_animation->setStartValue(m_previous * buttonPitch);
    m_animation->setEndValue(index * buttonPitch);
    m_animation->start();
    emit signalBtnclicked(index);
}

void TitleTabAnimationWidget::onvalueChanged(QVariant variant)
{
    m_lineX = variant.toInt();
    update();
}

void TitleTabAnimationWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_hasButtons)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(238, 238, 238));
    painter.fillRect(QRect(m_lineX, height() - 2, buttonWidth, 2), QColor(0, 145, 255));
}
