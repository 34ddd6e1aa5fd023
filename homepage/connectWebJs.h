#ifndef CONNECTWEBJS_H
#define CONNECTWEBJS_H

#include <QObject>

// The object that platform web pages reach through the web channel; entry point until the
// home page's bridge exists.
class connectWebJs : public QObject
{
    Q_OBJECT
public:
    static connectWebJs *getInstance();
    static bool exists();
    static void destroy();

private:
    connectWebJs() = default;
};

#endif // CONNECTWEBJS_H
