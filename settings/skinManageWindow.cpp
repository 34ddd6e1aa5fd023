#include "skinManageWindow.h"

#include <QCloseEvent>

skinManageWindow::skinManageWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("skinManageWindow"));
    setWindowTitle(QStringLiteral("皮肤设置"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(641, 446);
}

void skinManageWindow::closeEvent(QCloseEvent *event)
{
    emit closeWindow();
    QWidget::closeEvent(event);
}
