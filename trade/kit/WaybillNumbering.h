#ifndef WAYBILLNUMBERING_H
#define WAYBILLNUMBERING_H

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The waybill numbers of a batch delivery dialog, counted from the start number the merchant
// typed by its step ("+1" to "+5"). A number that went out with an order is never handed to
// another order of the dialog: the count passes over it, so that a second 发货 after a refusal,
// a failure, a cancel or an unknown result cannot ship two orders with one waybill. An order (or
// a merge group) may take its own number again.
class WaybillNumbering
{
public:
    // The last run of decimal digits in the text; empty when there is none.
    static QString digitsOf(const QString &text);
    // The text with its last digit run stepped k × step, kept at its width (a carry past it is
    // kept whole); the text itself when it has no digits or k is 0. Any length of digits steps
    // exactly.
    static QString stepped(const QString &start, qint64 k, int step);

    // The orders that go out with one number (one order, or a merge group), and whether the
    // group takes a number at all.
    struct Group
    {
        QStringList orderCodes;
        bool takesNumber = true;
    };
    // The number of each group, in order; empty for a group that takes none. The groups that
    // take one count on from the start, past the numbers sent with other orders. A start
    // without digits is given to every group as typed.
    QStringList numbers(const QString &start, int step, const QVector<Group> &groups) const;

    // The number went out with the order (whatever its answer): no other order takes it.
    void recordSent(const QString &number, const QString &orderCode);

private:
    bool isFreeFor(const QString &number, const QStringList &orderCodes) const;

    QHash<QString, QSet<QString>> m_sentWith;
};

#endif // WAYBILLNUMBERING_H
