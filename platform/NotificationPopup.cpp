/*
 * Builds a frameless notice window and reports the user's answer through actionChosen(). The
 * constructor lays out the texts and buttons; showAtCorner() sizes, places and shows the result.
 * The two buttons and a left click on the rest of the popup each emit one action and then close
 * the window, which also deletes it.
 */
#include "NotificationPopup.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

NotificationPopup::NotificationPopup(const QString &title, const QString &body)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("desktopNotificationPopup"));
    setWindowTitle(QStringLiteral("Toravi助手"));
    // Closing deletes the object, so it has to be created with new, and its pointer must not be
    // used after an action.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Opaque with its own border: it reads the same with or without a compositor.
    setAttribute(Qt::WA_StyledBackground);
    // The rules select by object name, so the names set in this constructor must match them.
    // Naming the popup itself keeps its border off the child widgets.
    setStyleSheet(QStringLiteral(
        "QWidget#desktopNotificationPopup{background-color:#FFFFFF;border:1px solid #C1C1C1;}"
        "QLabel{font-family:\"Microsoft YaHei\";color:#333333;}"
        "QLabel#popupTitle{font-size:14px;font-weight:bold;}"
        "QLabel#popupBody{font-size:12px;}"));
    // With the width fixed, a long body wraps and makes the popup taller, not wider.
    setFixedWidth(300);

    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("popupTitle"));
    auto *bodyLabel = new QLabel(body, this);
    bodyLabel->setObjectName(QStringLiteral("popupBody"));
    bodyLabel->setWordWrap(true);
    // Pushed texts are shown as they came, never as markup.
    for (QLabel *label : {titleLabel, bodyLabel}) {
        label->setTextFormat(Qt::PlainText);
        // Clicks fall through the labels to the popup, where mouseReleaseEvent() takes them.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    auto *view = new QPushButton(QStringLiteral("查看详情"), this);
    view->setObjectName(QStringLiteral("popupViewBtn"));
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("popupCloseBtn"));
    connect(view, &QPushButton::clicked, this, [this] {
        emit actionChosen(QStringLiteral("view"));
        this->close();
    });
    connect(close, &QPushButton::clicked, this, [this] {
        emit actionChosen(QStringLiteral("close"));
        this->close();
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(view);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(titleLabel);
    layout->addWidget(bodyLabel);
    layout->addLayout(buttons);
}

void NotificationPopup::showAtCorner()
{
    // The size must be settled first, because the position is computed from it.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Keeps 16 pixels from the edges of the area left free by panels: with a right edge of
        // 1919, x is 1919 - 300 - 16 = 1603.
        move(area.right() - width() - 16, area.bottom() - height() - 16);
    }
    show();
}

void NotificationPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the popup after pressing inside it cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    emit actionChosen(QStringLiteral("default"));
    close();
}
