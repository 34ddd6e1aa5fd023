/*
 * Moves a window by following the pointer: a press stores the global position, move events shift
 * the window by the step since the last one while the drag flag is set, and a release clears it.
 * Painting draws the style-sheet background before QDialog's own handler runs. The slots take an
 * ignored bool so that a button's clicked(bool) connects to them directly.
 */
#include "BasicWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace Updater {

BasicWindow::BasicWindow(QWidget *parent)
    : QDialog(parent)
{
    setStyleSheet(QStringLiteral("*{font-family: Microsoft YaHei;}"));
}

// Appends to the sheet already set, so the constructor's font rule stays. A resource that does not
// open leaves the sheet as it was. Content is cut at its first NUL byte.
void BasicWindow::loadStyleSheet(const QString &name)
{
    QFile file(QStringLiteral(":/Resource/QSS/") + name + QStringLiteral(".css"));
    if (!file.open(QIODevice::ReadOnly)) {
        // Without its sheet a window shows unstyled, often white on white.
        qWarning().noquote() << "BasicWindow::loadStyleSheet: no style sheet" << name;
        return;
    }
    QByteArray content = file.readAll();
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

// Works only during a paint event, because it opens a painter on this widget.
void BasicWindow::initBackGroundColor()
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void BasicWindow::paintEvent(QPaintEvent *event)
{
    initBackGroundColor();
    QDialog::paintEvent(event);
}

void BasicWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
}

void BasicWindow::mousePressEvent(QMouseEvent *event)
{
    QDialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
    m_lastMousePos = event->globalPos();
}

void BasicWindow::mouseMoveEvent(QMouseEvent *event)
{
    QDialog::mouseMoveEvent(event);
    if (!m_dragging)
        return;
    // A pointer going from (100, 100) to (110, 95) moves the window by (10, -5).
    const QPoint offset = event->globalPos() - m_lastMousePos;
    m_lastMousePos = event->globalPos();
    move(pos() + offset);
}

void BasicWindow::mouseReleaseEvent(QMouseEvent *event)
{
    m_lastMousePos = event->globalPos();
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void BasicWindow::onShowClose(bool)
{
    close();
}

void BasicWindow::onShowMin(bool)
{
    showMinimized();
}

void BasicWindow::onShowHide(bool)
{
    hide();
}

void BasicWindow::onShowNormal(bool)
{
    show();
    activateWindow();
}

void BasicWindow::onShowQuit(bool)
{
    QCoreApplication::quit();
}

} // namespace Updater
