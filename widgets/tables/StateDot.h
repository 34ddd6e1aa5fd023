#ifndef STATEDOT_H
#define STATEDOT_H

#include <QColor>
#include <QRect>

class QPainter;

// The coloured dot before a state's text in a list: one colour per kind of state, the same in
// every list, so that the merchant reads a red dot as a failure wherever it stands.
class StateDot
{
public:
    enum class Kind { InProgress, Success, Failure, Unknown };

    // The role under which a model gives a cell's kind (an int of Kind).
    static constexpr int KindRole = Qt::UserRole + 100;

    static QColor colour(Kind kind);
    // 6 by 6, 10 px into the cell and centred in its height.
    static QRect dotRect(const QRect &cell);
    static void paint(QPainter *painter, const QRect &cell, Kind kind);
};

#endif // STATEDOT_H
