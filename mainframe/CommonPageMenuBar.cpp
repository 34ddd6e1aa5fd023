#include "CommonPageMenuBar.h"

#include "app/CommonUtils.h"
#include "services/CommonMenuData.h"
#include "services/FrameResources.h"
#include "widgets/controls/BtnIconStatus.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace {
// Property selectors of a style sheet apply only after the widget is polished anew.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
} // namespace

CommonPageMenuBar::CommonPageMenuBar(QWidget *parent)
    : QWidget(parent)
{
    FrameResources::ensureLoaded();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CommonPageMenuBar"));
    resize(480, 69);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAutoFillBackground(false);
    setWindowTitle(QStringLiteral("Form"));
    m_layout = new QHBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_layout->setSpacing(5);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    m_scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_scrollArea->setFocusPolicy(Qt::ClickFocus);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_btnWidget = new QWidget;
    m_btnWidget->setObjectName(QStringLiteral("btnWidget"));
    m_btnWidget->setGeometry(0, 0, 434, 69);
    m_btnWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The white of the strip's style sheet is painted only for a styled background.
    m_btnWidget->setAttribute(Qt::WA_StyledBackground);
    m_layoutBtn = new QHBoxLayout(m_btnWidget);
    m_layoutBtn->setObjectName(QStringLiteral("layout_btn"));
    m_layoutBtn->setSpacing(6);
    m_layoutBtn->setContentsMargins(0, 0, 0, 0);
    m_scrollArea->setWidget(m_btnWidget);
    m_layout->addWidget(m_scrollArea);
    m_previous = new QPushButton(this);
    m_previous->setObjectName(QStringLiteral("btn_previous"));
    m_previous->setFixedSize(18, 18);
    m_previous->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(m_previous);
    m_latter = new QPushButton(this);
    m_latter->setObjectName(QStringLiteral("btn_latter"));
    m_latter->setFixedSize(18, 18);
    m_latter->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(m_latter);

    m_btnWidget->installEventFilter(this);
    m_scrollArea->installEventFilter(this);
    m_scrollArea->horizontalScrollBar()->hide();
    m_scrollArea->verticalScrollBar()->hide();
    CommonUtils::usesWidgetRectLayout({m_scrollArea, m_latter, m_previous});
    m_group = new QButtonGroup(this);
    m_group->setExclusive(false);
    connect(m_group, &QButtonGroup::idClicked, this, &CommonPageMenuBar::onButtonClicked);
    connect(m_previous, &QPushButton::clicked, this, &CommonPageMenuBar::on_btn_previous_clicked);
    connect(m_latter, &QPushButton::clicked, this, &CommonPageMenuBar::on_btn_latter_clicked);
}

QList<QAbstractButton *> CommonPageMenuBar::buttons() const
{
    return m_group->buttons();
}

void CommonPageMenuBar::wireButton(BtnIconStatus *button,
                                   int index,
                                   const QStringList &childNames,
                                   const QStringList &childIds,
                                   const QString &id)
{
    Q_UNUSED(index)
    CommonMenuData *data = CommonMenuData::getInstance();
    connect(button, &BtnIconStatus::openMenuId, data, &CommonMenuData::showurl);
    if (childNames.isEmpty()) {
        // A reused button must not keep the hover menu of the entry it showed before.
        button->addActions({}, {});
        connect(button, &QPushButton::clicked, this, [button, id] {
            button->setChecked(false);
            CommonMenuData::getInstance()->showurl(id);
        });
    } else {
        button->addActions(childNames, childIds);
    }
}

void CommonPageMenuBar::setMenuContent(const QStringList &names,
                                       const QStringList &icons,
                                       int height)
{
    const QList<QAbstractButton *> existing = m_group->buttons();
    MenuInfo_t menu;
    CommonMenuData::getInstance()->getCommonShortData(menu);
    const int reused = qMin(existing.size(), names.size());
    for (int i = 0; i < reused; ++i) {
        auto *button = static_cast<BtnIconStatus *>(existing.at(i));
        button->setText(names.at(i));
        disconnect(button, nullptr, nullptr, nullptr);
        button->setBtnIcon(icons.value(i));
        wireButton(button, i, menu.childNames.value(i), menu.childIds.value(i), menu.ids.value(i));
    }
    if (names.size() > existing.size()) {
        for (int j = existing.size(); j < names.size(); ++j) {
            auto *button = new BtnIconStatus(this);
            button->setText(names.at(j));
            button->setBtnIcon(icons.value(j));
            if (height > 0)
                button->setFixedHeight(height);
            button->setCheckable(true);
            m_group->addButton(button, j);
            m_layoutBtn->addWidget(button);
            wireButton(
                button, j, menu.childNames.value(j), menu.childIds.value(j), menu.ids.value(j));
        }
        m_layoutBtn->addStretch();
    }
    for (int k = names.size(); k < existing.size(); ++k) {
        QAbstractButton *button = existing.at(k);
        m_group->removeButton(button);
        delete button;
    }
}

void CommonPageMenuBar::setBtnGradualChange()
{
    const int areaLeft = m_scrollArea->mapToGlobal(QPoint(0, 0)).x();
    const int areaRight = m_scrollArea->mapToGlobal(QPoint(m_scrollArea->width(), 0)).x();
    for (QAbstractButton *button : m_group->buttons()) {
        const int left = button->mapToGlobal(QPoint(0, 0)).x();
        const int right = button->mapToGlobal(QPoint(button->width(), 0)).x();
        const bool cutLeft = left < areaLeft;
        button->setEnabled(!cutLeft);
        button->setProperty("firsthide", cutLeft);
        repolish(button);
        const bool cutRight = right > areaRight;
        button->setEnabled(!cutLeft && !cutRight);
        button->setProperty("lasthide", cutRight);
        repolish(button);
    }
}

void CommonPageMenuBar::setOtherBtnChceked(bool checked)
{
    if (QAbstractButton *button = m_group->button(m_lastClicked))
        button->setChecked(checked);
}

void CommonPageMenuBar::onButtonClicked(int id)
{
    if (id != m_lastClicked) {
        if (QAbstractButton *last = m_group->button(m_lastClicked))
            last->setChecked(false);
    }
    m_lastClicked = id;
    QAbstractButton *button = m_group->button(id);
    emit signalButtonClicked(button, id, button && button->isChecked());
}

void CommonPageMenuBar::on_btn_previous_clicked()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() - bar->pageStep());
    setBtnGradualChange();
}

void CommonPageMenuBar::on_btn_latter_clicked()
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
    setBtnGradualChange();
}

void CommonPageMenuBar::updateArrows()
{
    const bool overflow = m_btnWidget->width() > m_scrollArea->width();
    m_previous->setVisible(overflow);
    m_latter->setVisible(overflow);
    setBtnGradualChange();
}

bool CommonPageMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_btnWidget && event->type() == QEvent::Resize)
        QTimer::singleShot(50, this, &CommonPageMenuBar::updateArrows);
    else if (watched == m_scrollArea && event->type() == QEvent::KeyPress)
        setBtnGradualChange();
    return QWidget::eventFilter(watched, event);
}

void CommonPageMenuBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setBtnGradualChange();
}

void CommonPageMenuBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(1, this, &CommonPageMenuBar::setBtnGradualChange);
}
