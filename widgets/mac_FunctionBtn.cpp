/*
 * Draws a row of small window buttons in the macOS manner and turns their clicks into signals.
 * Closing, zooming and full screen are left to whoever receives the signals; only minimising is
 * also handed to Mac_NSMiniature, for the window in m_target. The pictures change for the whole
 * row as the pointer enters or leaves it, and a disabled button is left out of that. m_maxSize
 * remembers the zoom state between clicks.
 */
#include "mac_FunctionBtn.h"

#include "Mac_NSMiniature.h"
#include "WidgetResources.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

namespace {
const int kButtonSize = 12;

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QStringLiteral("QPushButton{background: transparent;}"));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    return button;
}
} // namespace

mac_FunctionBtn::mac_FunctionBtn(QWidget *parent)
    : QWidget(parent)
    , m_target(parent)
{
    WidgetResources::ensureLoaded();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_closeBtn = makeButton(this, "mac_FunctionBtn_close");
    m_minBtn = makeButton(this, "mac_FunctionBtn_min");
    m_zoomBtn = makeButton(this, "mac_FunctionBtn_zoom");
    m_fullBtn = makeButton(this, "mac_FunctionBtn_full");
    m_fullBtn->hide();

    m_layout = new QHBoxLayout(this);
    m_layout->addWidget(m_closeBtn);
    m_layout->addWidget(m_minBtn);
    m_layout->addWidget(m_zoomBtn);
    m_layout->addStretch();
    m_layout->setSpacing(8);
    m_layout->setContentsMargins(0, 0, 0, 0);

    // Dynamic properties on the window tell which buttons it has; hideBtn() turns them to false.
    // They are found by their exact text, so the spelling has to stay the same wherever they are
    // read.
    if (m_target) {
        m_target->setProperty("closeBtn_visable", true);
        m_target->setProperty("minBtn_visable", true);
        m_target->setProperty("maxBtn_visable", true);
    }

    showNormalPictures();

    connect(m_closeBtn, &QPushButton::clicked, this, &mac_FunctionBtn::on_close_slot);
    connect(m_minBtn, &QPushButton::clicked, this, &mac_FunctionBtn::on_min_slot);
    connect(m_zoomBtn, &QPushButton::clicked, this, &mac_FunctionBtn::on_zoom_slot);
    connect(m_fullBtn, &QPushButton::clicked, this, &mac_FunctionBtn::on_full_slot);
}

void mac_FunctionBtn::setPicture(QPushButton *button, const QString &path)
{
    // Disabled buttons keep their disabled picture.
    if (!button->isEnabled())
        return;
    const QPixmap picture = QPixmap(path).scaled(
        kButtonSize, kButtonSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    button->setIcon(QIcon(picture));
}

void mac_FunctionBtn::showNormalPictures()
{
    setPicture(m_closeBtn, QStringLiteral(":/Resource/Common/mac_close.png"));
    setPicture(m_minBtn, QStringLiteral(":/Resource/Common/mac_min.png"));
    setPicture(m_zoomBtn, QStringLiteral(":/Resource/Common/mac_max.png"));
    setPicture(m_fullBtn, QStringLiteral(":/Resource/Common/mac_max.png"));
}

void mac_FunctionBtn::showHoverPictures()
{
    setPicture(m_closeBtn, QStringLiteral(":/Resource/Common/mac_close_hover.png"));
    setPicture(m_minBtn, QStringLiteral(":/Resource/Common/mac_min_hover.png"));
    // m_maxSize is looked at when the pointer enters, so after a zoom click the other picture
    // appears on the next entry.
    setPicture(m_zoomBtn,
               m_maxSize ? QStringLiteral(":/Resource/Common/mac_max_hover_full.png")
                         : QStringLiteral(":/Resource/Common/mac_max_hover.png"));
    setPicture(m_fullBtn, QStringLiteral(":/Resource/Common/mac_max_hover.png"));
}

void mac_FunctionBtn::enterEvent(QEvent *event)
{
    showHoverPictures();
    QWidget::enterEvent(event);
}

void mac_FunctionBtn::leaveEvent(QEvent *event)
{
    showNormalPictures();
    QWidget::leaveEvent(event);
}

// type is a set of bits, so several buttons can go in one call. Hiding the same button twice does
// no harm, since the width is worked out from what the layout still holds. The property is set on
// the present m_target, which setMinWidget() may have changed.
void mac_FunctionBtn::hideBtn(int type)
{
    struct Entry
    {
        int bit;
        QPushButton *button;
        const char *property;
    };
    const Entry entries[] = {{Zoom_Btn, m_zoomBtn, "maxBtn_visable"},
                             {Min_Btn, m_minBtn, "minBtn_visable"},
                             {Close_Btn, m_closeBtn, "closeBtn_visable"}};
    for (const Entry &entry : entries) {
        if (!(type & entry.bit))
            continue;
        entry.button->hide();
        m_layout->removeWidget(entry.button);
        if (m_target)
            m_target->setProperty(entry.property, false);
    }
    // 12 pixels a button and 8 between them; the trailing stretch counts as an item.
    const int width = 20 * m_layout->count() - 28;
    // Three buttons and the stretch are 4 items: 20 * 4 - 28 = 52, which is 3 * 12 + 2 * 8. With
    // one button gone it is 20 * 3 - 28 = 32.
    setFixedSize(width, kButtonSize);
    qDebug() << "mac_FunctionBtn fixWidth:" << width;
}

void mac_FunctionBtn::setBtnDisable(int type)
{
    // Waits 20 ms because the loop passes over buttons that are not visible, and they are not
    // visible before their window is shown. A button still unseen when the timer fires stays
    // enabled.
    QTimer::singleShot(20, this, [this, type] {
        const QPixmap picture
            = QPixmap(QStringLiteral(":/Resource/Common/mac_btn_disable.png"))
                  .scaled(kButtonSize, kButtonSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const std::pair<int, QPushButton *> entries[]
            = {{Close_Btn, m_closeBtn}, {Min_Btn, m_minBtn}, {Zoom_Btn, m_zoomBtn}};
        for (const auto &entry : entries) {
            if (!(type & entry.first) || !entry.second->isVisible())
                continue;
            // Set directly, not through setPicture(). Once the button is disabled, setPicture()
            // returns early and this picture survives the pointer's coming and going.
            entry.second->setIcon(QIcon(picture));
            entry.second->setEnabled(false);
        }
    });
}

void mac_FunctionBtn::setMinWidget(QWidget *window)
{
    // From here on minimising acts on this window instead of the parent given to the constructor.
    m_target = window;
    Mac_NSMiniature::getInstance()->initFramelessWindow(window);
}

void mac_FunctionBtn::replacSizeZoomBtn()
{
    // The full-screen button takes over the zoom button's place, so the item count behind the
    // width in hideBtn() stays the same. The zoom button remains a child and has to be hidden, or
    // it would still show at its old position.
    m_layout->replaceWidget(m_zoomBtn, m_fullBtn);
    m_fullBtn->show();
    m_zoomBtn->hide();
}

void mac_FunctionBtn::setMaxSize()
{
    // Works like a click on the zoom button, so it toggles: a second call reports false through
    // sig_max().
    on_zoom_slot();
}

void mac_FunctionBtn::on_close_slot()
{
    emit sig_close();
}

void mac_FunctionBtn::on_min_slot()
{
    // The window is handed over before the signal, so receivers of sig_min() run after that
    // request.
    Mac_NSMiniature::getInstance()->onShowmin(m_target);
    emit sig_min();
}

void mac_FunctionBtn::on_zoom_slot()
{
    // The state is flipped here and not read from the window; the first click reports true, the
    // next false.
    m_maxSize = !m_maxSize;
    emit sig_max(m_maxSize);
}

void mac_FunctionBtn::on_full_slot()
{
    emit sig_full();
}
