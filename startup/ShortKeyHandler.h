/*
 * Relays an int through the key signal of one shared object, reached through getInstance.
 */
#ifndef SHORTKEYHANDLER_H
#define SHORTKEYHANDLER_H

#include <QObject>

class ShortKeyHandler : public QObject
{
    Q_OBJECT
public:
    static ShortKeyHandler *getInstance();

signals:
    void key(int key);

private:
    ShortKeyHandler() = default;
};

#endif // SHORTKEYHANDLER_H
