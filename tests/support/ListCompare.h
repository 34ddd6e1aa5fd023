/*
 * Non-template qCompare overloads in namespace QTest catch QCOMPARE on string and int lists ahead
 * of Qt's own templates. Both hand over to one shared template, which reports the first differing
 * element when the sizes match and prints both lists in full when they don't.
 */
#ifndef LISTCOMPARE_H
#define LISTCOMPARE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

// QCOMPARE of two lists of different lengths says only their sizes; these say what each list
// holds, so a failure shows what differs.
namespace QTest {
namespace ListCompare {
// Builds text such as "(1, 2)" for the ints 1 and 2, and "()" for an empty list. The caller owns
// the result, a new[] array.
template<typename T> char *listText(const QList<T> &list)
{
    QByteArray text("(");
    for (int i = 0; i < list.size(); ++i) {
        // toString gives null for a type it has no text for, hence the "?" below.
        char *item = QTest::toString(list.at(i));
        text += (i ? ", " : "") + QByteArray(item ? item : "?");
        delete[] item;
    }
    text += ")";
    return qstrdup(text.constData());
}

template<typename T>
bool compare(const QList<T> &t1,
             const QList<T> &t2,
             const char *actual,
             const char *expected,
             const char *file,
             int line)
{
    // Two empty lists skip the loop and pass.
    if (t1.size() == t2.size()) {
        for (int i = 0; i < t1.size(); ++i) {
            if (t1.at(i) == t2.at(i))
                continue;
            const QByteArray failure = "Compared lists differ at index " + QByteArray::number(i)
                + ".";
            // For (1, 2) against (1, 3) this reports index 1 with the values 2 and 3; later
            // differences go unreported. compare_helper frees both value texts with delete[].
            return QTest::compare_helper(false,
                                         failure.constData(),
                                         QTest::toString(t1.at(i)),
                                         QTest::toString(t2.at(i)),
                                         actual,
                                         expected,
                                         file,
                                         line);
        }
        return QTest::compare_helper(
            true, "COMPARE()", nullptr, nullptr, actual, expected, file, line);
    }
    const QByteArray failure = QByteArray("Compared lists have different sizes (")
        + QByteArray::number(t1.size()) + " and " + QByteArray::number(t2.size()) + ").";
    // Ownership of both texts passes to compare_helper, so listText must keep allocating with
    // new[], as qstrdup does.
    return QTest::compare_helper(false,
                                 failure.constData(),
                                 listText(t1),
                                 listText(t2),
                                 actual,
                                 expected,
                                 file,
                                 line);
}
} // namespace ListCompare

inline bool qCompare(const QStringList &t1,
                     const QStringList &t2,
                     const char *actual,
                     const char *expected,
                     const char *file,
                     int line)
{
    return ListCompare::compare<QString>(t1, t2, actual, expected, file, line);
}

// Another element type needs its own overload like this one to get these messages.
inline bool qCompare(const QList<int> &t1,
                     const QList<int> &t2,
                     const char *actual,
                     const char *expected,
                     const char *file,
                     int line)
{
    return ListCompare::compare<int>(t1, t2, actual, expected, file, line);
}
} // namespace QTest

#endif // LISTCOMPARE_H
