/*
 * Covers its parent page with a layer that keeps a cmExportDialog in the middle by means of
 * expanding spacers on all four sides. The window registers under its name when built and gives
 * the name back when destroyed; closeWindow from the dialog closes it.
 */
#include "CommodityExportWindow.h"

#include "cmExportDialog.h"

#include "services/WindowManager.h"

#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

CommodityExportWindow::CommodityExportWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CommodityExportWindow"));
    resize(663, 461);
    setWindowTitle(QStringLiteral("Form"));
    WindowManager::getInstance()->addWindowName(QStringLiteral("CommodityExportWindow"), this);
    // Closing also destroys the window, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *middle = new QVBoxLayout;
    middle->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Passed no parent here; adding the finished row to the outer layout makes this window its
    // owner.
    m_dialog = new cmExportDialog(QStringLiteral("cmExportDialog"));
    middle->addWidget(m_dialog);
    middle->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(middle);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(row);
    connect(m_dialog, &cmExportDialog::closeWindow, this, &QWidget::close);
}

CommodityExportWindow::~CommodityExportWindow()
{
    WindowManager::getInstance()->deleteWindowName(QStringLiteral("CommodityExportWindow"));
}

void CommodityExportWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Follows the page it covers.
    if (parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
}
