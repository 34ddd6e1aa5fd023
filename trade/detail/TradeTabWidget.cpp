#include "TradeTabWidget.h"

#include "trade/kit/DetailResources.h"

#include <QFontMetrics>
#include <QPushButton>

namespace {
QString sizingStyle(const char *name)
{
    return QStringLiteral("QPushButton{border-image:url(:/Resource/CommodityManagerWindow/%1.png);"
                          "border-width:0;}QPushButton:hover, QPushButton:pressed{border-image:"
                          "url(:/Resource/CommodityManagerWindow/%1_hover.png);border-width:0;}")
        .arg(QLatin1String(name));
}
} // namespace

TradeTabWidget::TradeTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    DetailResources::ensureLoaded();
    initControl();
    QFont own = font();
    own.setPixelSize(13);
    setFont(own);
}

void TradeTabWidget::initControl()
{
    m_maxBtn = new QPushButton(this);
    m_minBtn = new QPushButton(this);
    m_restoreBtn = new QPushButton(this);
    m_refreshBtn = new QPushButton(this);
    m_maxBtn->setToolTip(QStringLiteral("最大化"));
    m_minBtn->setToolTip(QStringLiteral("最小化"));
    m_restoreBtn->setToolTip(QStringLiteral("还原"));
    for (QPushButton *button : {m_maxBtn, m_minBtn, m_restoreBtn})
        button->setFixedSize(18, 18);
    m_maxBtn->setStyleSheet(sizingStyle("max"));
    m_minBtn->setStyleSheet(sizingStyle("min"));
    m_restoreBtn->setStyleSheet(sizingStyle("restore"));
    // "border:none" and no padding: with a width of 0 alone the style still draws its own
    // button face (dark under a transparent background) and the padding cuts the text.
    m_refreshBtn->setStyleSheet(QStringLiteral("QPushButton{background: transparent;font-size: "
                                               "12px;color: #0066FF;text-align:left;"
                                               "border:none;padding:0px;}"));
    connect(m_maxBtn, &QPushButton::clicked, this, [this] { enterState(Maximised); });
    connect(m_minBtn, &QPushButton::clicked, this, [this] { enterState(Minimised); });
    connect(m_restoreBtn, &QPushButton::clicked, this, [this] { enterState(Normal); });
    connect(m_refreshBtn, &QPushButton::clicked, this, &TradeTabWidget::refreashBtnClicked);
    emit m_restoreBtn->clicked(true);
}

void TradeTabWidget::enterState(PaneState state)
{
    m_state = state;
    m_maxBtn->setVisible(state != Maximised);
    m_minBtn->setVisible(state != Minimised);
    m_restoreBtn->setVisible(state != Normal);
    updateBtnPosition();
    switch (state) {
    case Maximised:
        emit maxBtnClicked();
        break;
    case Minimised:
        emit minBtnClicked();
        break;
    case Normal:
        emit restoreBtnClicked();
        break;
    }
}

void TradeTabWidget::updateBtnPosition()
{
    const int w = width();
    // The visible pair: the right slot holds maximise or restore, the left one the other.
    QPushButton *right = m_state == Maximised ? m_restoreBtn : m_maxBtn;
    QPushButton *hiddenRight = m_state == Maximised ? m_maxBtn : m_restoreBtn;
    QPushButton *left = m_state == Minimised ? m_restoreBtn : m_minBtn;
    right->move(w - 18, 7);
    if (m_state == Minimised)
        m_minBtn->move(w - 18, 7);
    else
        hiddenRight->move(w - 18, 7);
    left->move(w - 42, 7);
    const int textWidth
        = QFontMetrics(m_refreshBtn->font()).horizontalAdvance(m_refreshBtn->text());
    m_refreshBtn->move(w - textWidth - 60, 2);
}

void TradeTabWidget::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    updateBtnPosition();
}
