/*
 * Turns a dialog into a frameless one and acts as its title row. An event filter on the dialog
 * keeps the bar's width and title text in step with it, and resizeEvent then places the label and
 * the close button inside the bar. Dragging runs from press to release and moves the whole dialog
 * by the offset taken at the press.
 */
#include "DialogTitleBar.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

// Set the dialog's object name and its own style sheet before this runs: the name goes into the
// selector below, and a later setStyleSheet would replace the added rule.
DialogTitleBar::DialogTitleBar(QDialog *dialog)
    : TitleBarWidget(dialog)
    , m_dialog(dialog)
{
    setObjectName(QStringLiteral("dialogTitleBar"));
    // setWindowFlags() hides a visible window, so the earlier state is noted and restored.
    const bool visible = dialog->isVisible();
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (visible)
        dialog->show();
    // An opaque body of its own: no compositor is needed for it to read.
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(dialog->styleSheet()
                          + QStringLiteral("QDialog#%1{background:#FFFFFF;border:1px solid "
                                           "#C8C8C8;}")
                                .arg(dialog->objectName()));

    m_title = new QLabel(dialog->windowTitle(), this);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(
        QStringLiteral("color:white;font-weight:bold;font-size:13px;background:transparent;"));
    m_close = new QPushButton(QStringLiteral("×"), this);
    m_close->setObjectName(QStringLiteral("dialogClose"));
    m_close->setToolTip(QStringLiteral("关闭"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(24, 24);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{color:white;font-size:18px;border:none;background:transparent;}"
                       "QPushButton:hover{background:rgba(255,255,255,60);border-radius:12px;}"));
    connect(m_close, &QPushButton::clicked, dialog, &QWidget::close);
    // Escape rejects, which only hides: the dialog closes for real, as by its button.
    connect(dialog, &QDialog::rejected, dialog, &QWidget::close);
    dialog->installEventFilter(this);
    setGeometry(0, 0, dialog->width(), Height);
    raise();
}

// Only watches: the event goes on to the base class, and the dialog still handles it.
bool DialogTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dialog) {
        if (event->type() == QEvent::Resize)
            setGeometry(0, 0, m_dialog->width(), Height);
        else if (event->type() == QEvent::WindowTitleChange)
            m_title->setText(m_dialog->windowTitle());
    }
    return TitleBarWidget::eventFilter(watched, event);
}

void DialogTitleBar::resizeEvent(QResizeEvent *event)
{
    TitleBarWidget::resizeEvent(event);
    // In a bar 400 wide the title covers x 12 to 352 and the button starts at 368, 6 below the
    // top. qMax keeps the title's width from going negative in a very narrow dialog.
    m_title->setGeometry(12, 0, qMax(0, width() - 60), Height);
    m_close->move(width() - m_close->width() - 8, (Height - m_close->height()) / 2);
}

void DialogTitleBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Pressing at (510, 210) on a dialog at (500, 200) stores (10, 10); moving the pointer to
        // (600, 300) then puts the dialog at (590, 290), so it does not jump to the pointer.
        m_grab = event->globalPos() - m_dialog->frameGeometry().topLeft();
    }
    TitleBarWidget::mousePressEvent(event);
}

void DialogTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_dialog->move(event->globalPos() - m_grab);
    TitleBarWidget::mouseMoveEvent(event);
}

void DialogTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    TitleBarWidget::mouseReleaseEvent(event);
}
