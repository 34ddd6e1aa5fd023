#ifndef DESKTOPURLOPENER_H
#define DESKTOPURLOPENER_H

#include <QObject>

#include <functional>

class QUrl;

// The handler of QDesktopServices for the schemes the program opens (http, https, file): every
// open of the process comes through it, a label's own links included.
class DesktopUrlOpener : public QObject
{
    Q_OBJECT
public:
    using Open = std::function<void(const QUrl &)>;
    // Once per process; later calls change nothing.
    static void install(Open open);

public slots:
    void open(const QUrl &url);

private:
    explicit DesktopUrlOpener(Open open);

    Open m_open;
};

#endif // DESKTOPURLOPENER_H
