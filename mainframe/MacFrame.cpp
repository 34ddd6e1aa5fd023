#include "MacFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>

MacFrame::MacFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MacFrame"));
    setWindowTitle(QStringLiteral("Toravi助手"));
    resize(1200, 760);
}

void MacFrame::exitApp(int code)
{
    QCoreApplication::exit(code);
}

void MacFrame::closeEvent(QCloseEvent *event)
{
    event->accept();
    exitApp(1);
}
