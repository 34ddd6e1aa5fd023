/*
 * Builds a frameless three-button menu and turns a click into menuOp, with the button's group id
 * as the operation. The page kind sets which entries are disabled, and the menu hides itself when
 * it loses focus.
 */
#include "tabMenu.h"

#include "widgets/WidgetResources.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

tabMenu::tabMenu(QWidget *parent)
    : QWidget(parent, Qt::SubWindow | Qt::FramelessWindowHint)
{
    WidgetResources::ensureLoaded();
    resize(100, 98);
    setWindowTitle(QStringLiteral("标签页操作"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_background.setImage(QStringLiteral(":/Resource/NewLogon/log_bg.png"), QPoint(30, 30));

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(15, 15, 15, 15);
    auto *group = new QButtonGroup(this);
    const QStringList texts {
        QStringLiteral("刷新"), QStringLiteral("复制地址"), QStringLiteral("关闭标签页")};
    QPushButton *buttons[3];
    // The loop index becomes the group id and is cast to tabOpFlag on a click, so the order of
    // texts must match the enum: id 1 is the second text and TabCopyUrl.
    for (int op = 0; op < 3; ++op) {
        buttons[op] = new QPushButton(texts.at(op), this);
        buttons[op]->setFlat(true);
        // A button that took the focus on a press would send the menu a focusOutEvent, which hides
        // it before the click is complete.
        buttons[op]->setFocusPolicy(Qt::NoFocus);
        group->addButton(buttons[op], op);
        layout->addWidget(buttons[op]);
    }
    m_refresh = buttons[0];
    m_copy = buttons[1];
    m_close = buttons[2];
    connect(group, &QButtonGroup::idClicked, this, [this](int op) {
        emit menuOp(static_cast<HomeFrameDataStr::tabOpFlag>(op));
    });
    setStyleSheet(QStringLiteral(
        "QPushButton{text-align:left;border:none;background:transparent;font-family: Microsoft "
        "YaHei;font-size: 12px;color: #333333;padding: 0px 20px 0px "
        "16px;}QPushButton:hover{color: #0066FF;}"));
}

void tabMenu::disableBtn(int pageKind, bool disable)
{
    // Clears what an earlier page kind left behind: after kind 3 disabled refresh and copy, kind 0
    // must disable close alone.
    resetBtn();
    if (pageKind == 6)
        return;
    if (pageKind == 0) {
        m_close->setDisabled(disable);
        return;
    }
    m_refresh->setDisabled(disable);
    m_copy->setDisabled(disable);
}

void tabMenu::disableCloseBtn(bool disable)
{
    m_close->setDisabled(disable);
}

void tabMenu::resetBtn()
{
    m_refresh->setEnabled(true);
    m_copy->setEnabled(true);
    m_close->setEnabled(true);
}

void tabMenu::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        m_background.draw(&painter, rect(), 255);
    }
    QWidget::paintEvent(event);
}

void tabMenu::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    hide();
}
