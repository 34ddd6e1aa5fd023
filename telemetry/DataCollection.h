#ifndef DATACOLLECTION_H
#define DATACOLLECTION_H

#include <QObject>

// The usage-event builder; nothing is sent by this program.
class DataCollection : public QObject
{
    Q_OBJECT
public:
    static DataCollection *getInstance();

private:
    DataCollection() = default;
};

#endif // DATACOLLECTION_H
