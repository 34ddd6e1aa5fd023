/*
 * Holds the steps for assembling an authorisation window. setUp() prepares the window and returns
 * its layout with only the title row in it; the caller adds its content there and then calls
 * addMainButton() for the bottom row. appName() derives the name for the title, and openEntry()
 * opens the app's address once it passes the web address check.
 */
#include "AuthWindowParts.h"

#include "AppAuth.h"
#include "AuthResources.h"
#include "services/PluginOpener.h"
#include "widgets/BasicWindow.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace AuthWindowParts {

QString appName(const QString &windowName, const QString &prefix)
{
    // With the prefix "auth_", "auth_Shop" gives "Shop"; a name without the prefix comes back
    // unchanged.
    return windowName.startsWith(prefix) ? windowName.mid(prefix.size()) : windowName;
}

QVBoxLayout *setUp(BasicWindow *window, const QString &appName)
{
    AuthResources::ensureLoaded();
    // Must precede the centring below, which uses the window's size. With an available area of
    // 1920 by 1040 starting at (0, 40), the centres are (959, 559) and (257, 181), so the window
    // moves to (702, 378).
    window->setFixedSize(516, 363);
    window->setWindowIcon(QIcon(QStringLiteral(":/res_main/f_07.png")));
    window->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setShadowFramePainted(true);
    window->loadStyleSheet(QStringLiteral("Common"));
    window->loadStyleSheet(QStringLiteral("AuthorizationWindow"));
    const QString title = QStringLiteral("%1授权").arg(appName);
    window->setWindowTitle(title);

    // Installs itself as the window's layout, so the window must not already have one.
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(12, 0, 4, 0);
    auto *titleLabel = new QLabel(title, window);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // The app name is part of the title, and plain text shows any markup in it literally.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFixedHeight(32);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    auto *minimise = new QPushButton(window);
    minimise->setObjectName(QStringLiteral("sysMin"));
    minimise->setFixedSize(23, 23);
    minimise->setToolTip(QStringLiteral("最小化"));
    QObject::connect(minimise, &QPushButton::clicked, window, &BasicWindow::onShowMin);
    titleRow->addWidget(minimise);
    auto *close = new QPushButton(window);
    close->setObjectName(QStringLiteral("sysClose"));
    close->setFixedSize(23, 23);
    close->setToolTip(QStringLiteral("关闭"));
    QObject::connect(close, &QPushButton::clicked, window, &BasicWindow::onShowClose);
    titleRow->addWidget(close);
    layout->addLayout(titleRow);

    // Centred in the screen's available area, its origin included.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    return layout;
}

// Appends below whatever the layout already holds, so call it after adding the content. The button
// comes back unconnected, and the window owns it.
QPushButton *addMainButton(QVBoxLayout *layout, BasicWindow *window, const QString &text)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 0, 20);
    row->addStretch();
    auto *button = new QPushButton(text, window);
    button->setObjectName(QStringLiteral("auImButton"));
    button->setFixedSize(420, 38);
    button->setCursor(Qt::PointingHandCursor);
    row->addWidget(button);
    row->addStretch();
    layout->addLayout(row);
    return button;
}

bool openEntry(const QString &appName, const QString &url)
{
    if (!AppAuth::isWebAddress(url)) {
        qWarning() << "AuthWindowParts: refused an app entry that is not a web address";
        return false;
    }
    PluginOpener::openUrl(appName, url);
    // True means the address was handed over, not that the app has opened.
    return true;
}

} // namespace AuthWindowParts
