#include "TitleOpWidget.h"

#include "services/FrameResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVariant>

namespace {
const char kFullScreen[] = ":/Resource/NewFrameImg/img/full_screen.png";
const char kNormal[] = ":/Resource/NewFrameImg/img/normal.png";
} // namespace

TitleOpWidget::TitleOpWidget(QWidget *parent)
    : QWidget(parent)
{
    FrameResources::ensureLoaded();
    setObjectName(QStringLiteral("TitleOpWidget"));
    resize(160, 36);
    setStyleSheet(
        QStringLiteral("QPushButton{background-color:transparent;border:0px;}"
                       "QPushButton:hover{background-color:#E0E0E0;;border-radius:2px;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 10, 6);
    layout->addStretch();
    const auto button = [this, layout](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setMinimumSize(20, 20);
        b->setMaximumSize(24, 24);
        b->setIconSize(QSize(20, 20));
        layout->addWidget(b);
        return b;
    };
    m_min = button("min_pb", ":/Resource/NewFrameImg/img/hide.png");
    m_max = button("max_pb", kFullScreen);
    m_max->setFlat(true);
    m_close = button("close_pb", ":/Resource/NewFrameImg/img/close.png");
    QMetaObject::connectSlotsByName(this);
    if (parent)
        window()->installEventFilter(this);
}

void TitleOpWidget::setOpBtn(const int &mask, bool hide)
{
    if (mask & 1)
        m_min->setVisible(!hide);
    if (mask & 2)
        m_max->setVisible(!hide);
    if (mask & 4)
        m_close->setVisible(!hide);
}

void TitleOpWidget::on_close_pb_clicked()
{
    emit closeOp();
}

void TitleOpWidget::on_min_pb_clicked()
{
    emit minOp();
}

void TitleOpWidget::on_max_pb_clicked()
{
    // Each window's own state decides, so a new window never starts from another one's.
    const bool maximise = !window()->isMaximized();
    emit maxOp(maximise);
    showMaxIcon(window()->isMaximized());
}

void TitleOpWidget::showMaxIcon(bool maximised)
{
    m_max->setIcon(QIcon(QLatin1String(maximised ? kNormal : kFullScreen)));
    m_max->setProperty("maximised", maximised);
}

bool TitleOpWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::WindowStateChange)
        showMaxIcon(window()->isMaximized());
    return QWidget::eventFilter(watched, event);
}
