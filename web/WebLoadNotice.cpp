/*
 * Builds a strip of one text line and two buttons and switches it between four states through one
 * setter. The setter chooses the text and the buttons and brings the strip to the front. The
 * reload button only passes its click on as a signal, while the close button puts the strip back
 * to hidden.
 */
#include "WebLoadNotice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

WebLoadNotice::WebLoadNotice(QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(this))
    , m_reload(new QPushButton(QStringLiteral("重新加载"), this))
    , m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("webLoadNotice"));
    m_text->setObjectName(QStringLiteral("label_loadNotice"));
    m_reload->setObjectName(QStringLiteral("pushButton_reload"));
    m_close->setObjectName(QStringLiteral("pushButton_closeNotice"));
    // Drawn by itself over the page: the same with or without a compositor.
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#webLoadNotice{background:#FFF7E6;border-bottom:1px solid #FFD591;}"
        "QLabel{color:#333333;font-family:\"Microsoft YaHei\";font-size:12px;}"
        "QPushButton{border:1px solid #0066FF;border-radius:4px;color:#0066FF;background:#FFFFFF;"
        "font-family:\"Microsoft YaHei\";font-size:12px;padding:2px 10px;}"));
    for (QPushButton *button : {m_reload, m_close}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(10);
    layout->addWidget(m_text);
    layout->addStretch();
    layout->addWidget(m_reload);
    layout->addWidget(m_close);
    connect(m_reload, &QPushButton::clicked, this, &WebLoadNotice::reloadClicked);
    // Closing goes through the setter so that state() reports Hidden too; a bare hide() would
    // leave the old state behind.
    connect(m_close, &QPushButton::clicked, this, [this] { setState(State::Hidden); });
    hide();
}

QString WebLoadNotice::text() const
{
    // isHidden() asks whether the strip itself was hidden, not whether it is on screen: once
    // shown, it gives its text even under a parent that is not visible yet.
    return isHidden() ? QString() : m_text->text();
}

void WebLoadNotice::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::Hidden:
        hide();
        return;
    case State::Loading:
        m_text->setText(QStringLiteral("网页加载中…"));
        m_reload->hide();
        m_close->hide();
        break;
    case State::Unfinished:
        m_text->setText(QStringLiteral("网页未能加载完成，已停止加载"));
        m_reload->show();
        m_close->show();
        break;
    case State::Unanswered:
        m_text->setText(QStringLiteral("服务器长时间没有响应，页面未能打开，请稍后重试"));
        m_reload->hide();
        m_close->show();
        break;
    }
    show();
    // Sibling widgets made or raised since the last change would otherwise cover the strip.
    raise();
}
