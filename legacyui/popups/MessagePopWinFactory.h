#ifndef MESSAGEPOPWINFACTORY_H
#define MESSAGEPOPWINFACTORY_H

#include <QString>

class QWidget;

// Turns a message's body template name into the body widget of a pop-up.
class MessagePopWinFactory
{
public:
    MessagePopWinFactory() = default;
    ~MessagePopWinFactory() = default;

    // A new MsgPopupTmpl_1 owned by parent, or null for a name without a template.
    QWidget *getMessageTrayPopWindow(QWidget *parent, const QString &name);
    QWidget *getMessageTaskPopWindow(QWidget *parent, const QString &name);
};

#endif // MESSAGEPOPWINFACTORY_H
