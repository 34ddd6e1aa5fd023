#ifndef WRONGSHAPE_H
#define WRONGSHAPE_H

#include <QJsonObject>
#include <QString>

#include <functional>

// Replies that say success with the wrong contents, made from good ones.
class WrongShape
{
public:
    // Every text becomes the number 12345 and every number the text "abc", in nested rows too.
    static QJsonObject swapped(const QJsonObject &row);
    // Every value null, in nested rows too.
    static QJsonObject nulled(const QJsonObject &row);
    // The reply with each row of its list under listKey passed through change.
    static QJsonObject rowsChanged(QJsonObject reply,
                                   const QString &listKey,
                                   const std::function<QJsonObject(const QJsonObject &)> &change);
};

#endif // WRONGSHAPE_H
