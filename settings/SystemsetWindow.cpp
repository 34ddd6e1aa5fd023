#include "SystemsetWindow.h"

#include "ClearCacheSetWidget.h"
#include "FileManagerSetWidget.h"
#include "PromptSetWidget.h"
#include "SecuritySetWidget.h"

#include "app/ControlManagerClass.h"
#include "services/WindowManager.h"
#include "widgets/dialogs/DialogTitleBar.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
const int kHeights[] = {320, 340, 320, 372};
} // namespace

int SystemsetWindow::pageHeight(int index)
{
    return index >= 0 && index < 4 ? kHeights[index] : -1;
}

SystemsetWindow::SystemsetWindow(const QString &windowName, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SystemsetWindow"));
    WindowManager::getInstance()->addWindowName(windowName, this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags((windowFlags() & ~Qt::WindowMinimizeButtonHint) | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral("*{font-size:12px;font-family:\"Microsoft YaHei\";}"));
    // The page heights below are those of the body; the title row stands above it.
    resize(596, 320 + DialogTitleBar::Height);
    setMinimumWidth(596);
    setMaximumWidth(596);
    setMinimumHeight(320 + DialogTitleBar::Height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20 + DialogTitleBar::Height, 20, 20);
    layout->setSpacing(0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);

    setWindowTitle(QStringLiteral("偏好设置"));
    new DialogTitleBar(this);
    auto *security = new SecuritySetWidget(this);
    auto *files = new FileManagerSetWidget(this);
    auto *prompt = new PromptSetWidget(this);
    auto *cache = new ClearCacheSetWidget(this);
    m_tabs->addTab(security, QStringLiteral("安全设置"));
    m_tabs->addTab(files, QStringLiteral("文件管理"));
    m_tabs->addTab(prompt, QStringLiteral("提示音"));
    m_tabs->addTab(cache, QStringLiteral("清理缓存"));

    // No target property: each value only sets the window's height.
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(500);
    connect(
        m_animation, &QVariantAnimation::valueChanged, this, &SystemsetWindow::onAnimaValueChanged);
    connect(m_tabs, &QTabWidget::currentChanged, this, &SystemsetWindow::onTabIndexChanged);
    onTabIndexChanged(0);
    connect(ControlManagerClass::getInstance(),
            &ControlManagerClass::signalChangeSystemSetIndex,
            this,
            [this](int index) {
                if (index >= 0 && index < m_tabs->count())
                    m_tabs->setCurrentIndex(index);
            });
}

SystemsetWindow::~SystemsetWindow()
{
    WindowManager::getInstance()->deleteWindowName(QStringLiteral("SystemSetWindow"));
}

void SystemsetWindow::onTabIndexChanged(int index)
{
    const int target = pageHeight(index);
    if (target < 0)
        return;
    m_animation->stop();
    m_animation->setStartValue(height());
    m_animation->setEndValue(target + DialogTitleBar::Height);
    m_animation->start();
}

void SystemsetWindow::onAnimaValueChanged(QVariant value)
{
    setFixedHeight(value.toInt());
    // The width never moves.
    setMinimumWidth(596);
    setMaximumWidth(596);
}
