#ifndef INITSINGLE_H
#define INITSINGLE_H

#include <QObject>

// Creates the early singletons once, in their fixed order.
class initSingle : public QObject
{
    Q_OBJECT
public:
    static initSingle *getInstance();

    void init();

private:
    initSingle() = default;
};

#endif // INITSINGLE_H
