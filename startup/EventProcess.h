#ifndef EVENTPROCESS_H
#define EVENTPROCESS_H

#include <QObject>

// Traces events of the objects it is installed on; it filters nothing.
class EventProcess : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif // EVENTPROCESS_H
