/*
 * Gives the dialogs their shared behaviour: a registry entry while they live, style sheets stacked
 * from the resources, mouse dragging and hand-made painting. A press stores the pointer's global
 * position, each move shifts the window by the distance since the last one, and a release ends the
 * drag.
 */
#include "BasicWindow.h"

#include "ShadowFrame.h"
#include "WidgetResources.h"
#include "app/WindowRegistry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

BasicWindow::BasicWindow(const QString &windowName, QWidget *parent)
    : QDialog(parent)
    , m_windowName(windowName)
{
    // Loaded before anything else, as loadStyleSheet reads from the ":/Resource" path.
    WidgetResources::ensureLoaded();
    WindowRegistry::instance()->add(m_windowName, this);
    // From here on close() frees the object: the window must live on the heap, and no pointer to
    // it may be used after closing unless execAndRead has switched the attribute off.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("*{font-family: Microsoft YaHei;}"));
}

BasicWindow::~BasicWindow()
{
    // Several windows may share a name (every message box does); only the one registered under
    // it may take the entry away.
    WindowRegistry *registry = WindowRegistry::instance();
    if (registry->find(m_windowName) == this)
        registry->remove(m_windowName);
}

void BasicWindow::loadStyleSheet(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without its sheet a window shows unstyled, often white on white.
        qWarning().noquote() << "BasicWindow::loadStyleSheet: no style sheet" << name;
        return;
    }
    QByteArray content = file.readAll();
    // The parser gets only what precedes the first NUL byte: with a NUL at index 120, the first
    // 120 bytes stay.
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    setStyleSheet(styleSheet() + QString::fromUtf8(content));
    file.close();
}

void BasicWindow::setSupportMoveWindow(bool support)
{
    m_supportMove = support;
}

void BasicWindow::setShadowFramePainted(bool painted)
{
    m_shadowFrame = painted;
    update();
}

void BasicWindow::setReturnPressesNoDefault(bool on)
{
    m_returnPressesNoDefault = on;
}

// Call it only during a paint event, since it opens a painter on the widget.
void BasicWindow::initBackGroundColor()
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BasicWindow::onShowClose()
{
    close();
}

void BasicWindow::onShowMin()
{
    showMinimized();
}

void BasicWindow::onShowHide()
{
    hide();
}

void BasicWindow::onShowNormal()
{
    show();
    activateWindow();
}

void BasicWindow::onShowQuit()
{
    QCoreApplication::quit();
}

void BasicWindow::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    m_lastMousePos = event->globalPos();
}

void BasicWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_pressed)
        return;
    const QPoint position = event->globalPos();
    // From (500, 300) to (510, 305) a window at (200, 100) goes to (210, 105). Local positions
    // would not do, as they shift with the window.
    const QPoint delta = position - m_lastMousePos;
    m_lastMousePos = position;
    move(pos() + delta);
}

void BasicWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastMousePos = event->globalPos();
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void BasicWindow::paintEvent(QPaintEvent *event)
{
    if (m_shadowFrame) {
        // This painter ends with its block, before initBackGroundColor opens another on the same
        // widget; two may not be active at once.
        QPainter painter(this);
        ShadowFrame::paint(&painter, rect());
    }
    initBackGroundColor();
    QWidget::paintEvent(event);
}

void BasicWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

void BasicWindow::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (m_returnPressesNoDefault && enter) {
        // Returning here keeps the key from QDialog, which would click the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
