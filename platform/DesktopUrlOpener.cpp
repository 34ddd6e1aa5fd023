#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

DesktopUrlOpener::DesktopUrlOpener(Open open)
    : m_open(std::move(open))
{ }

void DesktopUrlOpener::install(Open open)
{
    static DesktopUrlOpener *installed = nullptr;
    if (installed)
        return;
    // Kept for the whole run: the registry of Qt holds it.
    installed = new DesktopUrlOpener(std::move(open));
    for (const char *scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), installed, "open");
}

void DesktopUrlOpener::open(const QUrl &url)
{
    m_open(url);
}
