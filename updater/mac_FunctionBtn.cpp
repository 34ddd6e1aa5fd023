/*
 * Builds a strip of three round title buttons whose pictures change together when the pointer
 * enters or leaves the strip. Clicks are only passed on as signals; the window that holds the
 * strip has to act on them. The constructor, the style methods and the public setters all reach
 * the buttons through button(), so one index order links the buttons, their pictures and their
 * object names.
 */
#include "mac_FunctionBtn.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace Updater {

namespace {

QIcon smallIcon(const QString &path)
{
    return QIcon(QPixmap(path).scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// The picture and name arrays follow the index order of button(); a change of order has to be made
// in all of them.
const char *const kNormal[]
    = {":/image/mac_close.png", ":/image/mac_min.png", ":/image/mac_max.png"};
const char *const kHover[]
    = {":/image/mac_close_hover.png", ":/image/mac_min_hover.png", ":/image/mac_max_hover.png"};
const char kDisabled[] = ":/image/mac_btn_disable.png";
const char *const kNames[]
    = {"mac_FunctionBtn_close", "mac_FunctionBtn_min", "mac_FunctionBtn_max"};

} // namespace

mac_FunctionBtn::mac_FunctionBtn(QWidget *parent)
    : QWidget(parent)
    , m_closeBtn(new QPushButton(this))
    , m_minBtn(new QPushButton(this))
    , m_maxBtn(new QPushButton(this))
    , m_layout(new QHBoxLayout(this))
{
    // close() also deletes the strip, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    for (int index = 0; index < 3; ++index) {
        QPushButton *btn = button(index);
        btn->setObjectName(QString::fromLatin1(kNames[index]));
        btn->setStyleSheet(QStringLiteral("QPushButton{background: transparent;}"));
        btn->setFixedSize(12, 12);
        btn->setIconSize(QSize(12, 12));
    }
    setNormaStyle();
    connect(m_closeBtn, &QPushButton::clicked, this, &mac_FunctionBtn::sig_close);
    connect(m_minBtn, &QPushButton::clicked, this, &mac_FunctionBtn::sig_min);
    connect(m_maxBtn, &QPushButton::clicked, this, &mac_FunctionBtn::sig_max);
    m_layout->addWidget(m_closeBtn);
    m_layout->addWidget(m_minBtn);
    m_layout->addWidget(m_maxBtn);
    m_layout->addStretch();
    m_layout->setSpacing(8);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

// Gives null for an index outside 0 to 2. The loops over the three buttons rely on that range,
// while hideBtn and setBtnDisable take a caller's index and test the result.
QPushButton *mac_FunctionBtn::button(int index) const
{
    switch (index) {
    case 0:
        return m_closeBtn;
    case 1:
        return m_minBtn;
    case 2:
        return m_maxBtn;
    default:
        return nullptr;
    }
}

void mac_FunctionBtn::setNormaStyle()
{
    for (int index = 0; index < 3; ++index) {
        // A disabled button is skipped so that it keeps the grey picture from setBtnDisable when
        // the pointer comes and goes.
        if (button(index)->isEnabled())
            button(index)->setIcon(smallIcon(QString::fromLatin1(kNormal[index])));
    }
}

void mac_FunctionBtn::setFocusStyle()
{
    for (int index = 0; index < 3; ++index) {
        if (button(index)->isEnabled())
            button(index)->setIcon(smallIcon(QString::fromLatin1(kHover[index])));
    }
}

void mac_FunctionBtn::enterEvent(QEvent *event)
{
    setFocusStyle();
    QWidget::enterEvent(event);
}

void mac_FunctionBtn::leaveEvent(QEvent *event)
{
    setNormaStyle();
    QWidget::leaveEvent(event);
}

void mac_FunctionBtn::hideBtn(int index)
{
    QPushButton *btn = button(index);
    if (!btn)
        return;
    btn->hide();
    // Leaving the layout lets the other buttons close up. The button itself stays a child of the
    // strip, so its pointer remains valid.
    m_layout->removeWidget(btn);
}

void mac_FunctionBtn::setBtnDisable(const int &index)
{
    // The lambda runs after this call has returned, so it needs a copy of the index and not the
    // caller's reference. With this as context, the timer drops the call if the strip is destroyed
    // first.
    const int which = index;
    QTimer::singleShot(20, this, [this, which] {
        QPushButton *btn = button(which);
        // isVisible() is also false while the window itself is not shown, so the request has no
        // effect unless the strip is on screen 20 ms after the call.
        if (!btn || !btn->isVisible())
            return;
        btn->setIcon(smallIcon(QString::fromLatin1(kDisabled)));
        btn->setEnabled(false);
    });
}

void mac_FunctionBtn::setBtnLeftMargin(const int &margin)
{
    m_layout->setContentsMargins(margin, 0, 0, 0);
}

} // namespace Updater
