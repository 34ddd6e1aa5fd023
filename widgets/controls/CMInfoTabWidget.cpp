/*
 * Adds window state buttons and a text button over the right end of a tab widget. A click goes
 * through setMode(), which hides the button of the state now reached and places the rest, and is
 * then reported by a signal. The widget resizes no window itself; that is left to whoever listens.
 */
#include "CMInfoTabWidget.h"

#include "widgets/WidgetResources.h"

#include <QPushButton>

namespace {
// The name picks two pictures: "max" gives max.png at rest and max_hover.png while hovered or
// pressed.
QString stateLook(const QString &name)
{
    return QStringLiteral("QPushButton{border-image:url(:/Resource/CommodityManagerWindow/%1.png);"
                          "border-width:0;}QPushButton:hover, QPushButton:pressed{border-image:url("
                          ":/Resource/CommodityManagerWindow/%1_hover.png);border-width:0;}")
        .arg(name);
}
} // namespace

CMInfoTabWidget::CMInfoTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    WidgetResources::ensureLoaded();
    auto makeState = [this](const QString &image, const QString &tip) {
        auto *button = new QPushButton(this);
        button->setFixedSize(18, 18);
        button->setToolTip(tip);
        button->setStyleSheet(stateLook(image));
        return button;
    };
    m_maxBtn = makeState(QStringLiteral("max"), QStringLiteral("最大化"));
    m_minBtn = makeState(QStringLiteral("min"), QStringLiteral("最小化"));
    m_restoreBtn = makeState(QStringLiteral("restore"), QStringLiteral("还原"));
    m_editBtn = new QPushButton(this);
    // Solid white like the tab bar behind it: in a translucent window a transparent button leaves
    // its area unpainted, which shows black.
    m_editBtn->setStyleSheet(QStringLiteral("QPushButton{background: #ffffff;font-size: 12px;"
                                            "color: #0066FF;text-align:left;border-width:0;}"));

    // The mode is set before the signal goes out, so a listener already reads the new mode().
    connect(m_maxBtn, &QPushButton::clicked, this, [this] {
        setMode(2);
        emit maxBtnClicked();
    });
    connect(m_minBtn, &QPushButton::clicked, this, [this] {
        setMode(1);
        emit minBtnClicked();
    });
    connect(m_restoreBtn, &QPushButton::clicked, this, [this] {
        setMode(0);
        emit restoreBtnClicked();
    });
    connect(m_editBtn, &QPushButton::clicked, this, &CMInfoTabWidget::editBtnClicked);
    // Sets the starting state along the same path as a real click. It must come after the
    // connections above, or mode 0 would not be laid out.
    emit m_restoreBtn->clicked();

    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
}

void CMInfoTabWidget::setMode(int mode)
{
    m_mode = mode;
    m_maxBtn->setVisible(mode != 2);
    m_minBtn->setVisible(mode != 1);
    m_restoreBtn->setVisible(mode != 0);
    updateBtnPosition();
}

// The two visible state buttons fill two slots: at width 400 they start at 358 and 382. The hidden
// one is parked in the right slot, under a visible one.
void CMInfoTabWidget::updateBtnPosition()
{
    const int w = width();
    const int left = w - 42;
    const int right = w - 18;
    switch (m_mode) {
    case 1:
        m_restoreBtn->move(left, 7);
        m_maxBtn->move(right, 7);
        m_minBtn->move(right, 7);
        break;
    case 2:
        m_minBtn->move(left, 7);
        m_restoreBtn->move(right, 7);
        m_maxBtn->move(right, 7);
        break;
    default:
        m_minBtn->move(left, 7);
        m_maxBtn->move(right, 7);
        m_restoreBtn->move(right, 7);
        break;
    }
    const int textWidth = m_editBtn->fontMetrics().horizontalAdvance(m_editBtn->text());
    // As wide as its text, so it never covers the state buttons to its right.
    m_editBtn->resize(textWidth, 22);
    // At width 400 a 48 pixel text starts at 292 and ends at 340, leaving 18 pixels before the
    // left state button.
    m_editBtn->move(w - 60 - textWidth, 2);
}

void CMInfoTabWidget::resizeEvent(QResizeEvent *event)
{
    QTabWidget::resizeEvent(event);
    updateBtnPosition();
}
