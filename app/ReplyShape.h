#ifndef REPLYSHAPE_H
#define REPLYSHAPE_H

#include <QJsonValue>

// The pieces a reply's shape is checked with before anything of it is stored: a reply that
// says success but carries values of the wrong kind is a failed reply. A null counts as absent.
class ReplyShape
{
public:
    // The largest price or amount a store keeps (DECIMAL(15,2)), as the editors allow it.
    static constexpr double MaxAmount = 9999999999999.99;
    // The largest stock or count, as the editors allow it.
    static constexpr double MaxCount = 9999999999999.0;

    static bool isAbsent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }
    // A non-empty string; a whole number too when numbers are allowed.
    static bool isCode(const QJsonValue &value, bool numberAllowed);
    // Absent, or a string.
    static bool isTextOrAbsent(const QJsonValue &value);
    // Absent, or a string or a number.
    static bool isScalarOrAbsent(const QJsonValue &value);
    // Absent, an empty text, or a number or numeric text within 0 to max (whole when asked).
    static bool isNumberOrAbsent(const QJsonValue &value, double max, bool whole);
    // A number or numeric text, whole, within 0 to max.
    static bool isCount(const QJsonValue &value, double max);
};

#endif // REPLYSHAPE_H
