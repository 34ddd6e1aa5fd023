#ifndef DATADISTRIBUTE_H
#define DATADISTRIBUTE_H

#include <QObject>

// Hands every reply to the part that asked for it; lives on the logic thread.
class DataDistribute : public QObject
{
    Q_OBJECT
public:
    static DataDistribute *getInstance();

private:
    DataDistribute();
};

#endif // DATADISTRIBUTE_H
