/*
 * Counts waybill numbers up from a typed start and remembers which orders each number went out
 * with. numbers walks the groups with one running counter, asks stepped for the text at that count
 * and lets isFreeFor turn down those sent with other orders. It records nothing itself: the caller
 * reports through recordSent, and later calls take that into account.
 */
#include "WaybillNumbering.h"

#include <QRegularExpression>

namespace {
// Adds a non-negative amount to a decimal digit text, keeping its width (a carry widens it).
QString addToDigits(const QString &digits, quint64 amount)
{
    QString result = digits;
    int at = result.size() - 1;
    quint64 carry = amount;
    // Works leftward from the last digit: 0099 plus 1 turns both nines into 0 and the next 0 into
    // 1, giving 0100. For 99 plus 1 the digits run out and the left-over 1 goes in front: 100.
    while (carry > 0) {
        if (at < 0) {
            result.prepend(QString::number(carry));
            break;
        }
        const quint64 sum = quint64(result.at(at).digitValue()) + carry % 10;
        carry = carry / 10 + sum / 10;
        result[at] = QChar('0' + int(sum % 10));
        --at;
    }
    return result;
}
} // namespace

QString WaybillNumbering::digitsOf(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    QString last;
    QRegularExpressionMatchIterator it = digits.globalMatch(text);
    while (it.hasNext())
        last = it.next().captured(0);
    return last;
}

QString WaybillNumbering::stepped(const QString &start, qint64 k, int step)
{
    const QString digits = digitsOf(start);
    if (digits.isEmpty() || k <= 0)
        return start;
    const int at = start.lastIndexOf(digits);
    QString result = start;
    result.replace(at, digits.size(), addToDigits(digits, quint64(k) * quint64(step)));
    return result;
}

QStringList
WaybillNumbering::numbers(const QString &start, int step, const QVector<Group> &groups) const
{
    const bool counted = !digitsOf(start).isEmpty();
    QStringList numbers;
    numbers.reserve(groups.size());
    qint64 k = 0;
    for (const Group &group : groups) {
        if (!group.takesNumber) {
            numbers.append(QString());
            continue;
        }
        if (!counted) {
            // What the merchant typed, as typed.
            numbers.append(start);
            continue;
        }
        QString number = stepped(start, k, step);
        // Finite: each step gives a new number, and few were sent.
        while (!isFreeFor(number, group.orderCodes))
            number = stepped(start, ++k, step);
        numbers.append(number);
        ++k;
    }
    return numbers;
}

void WaybillNumbering::recordSent(const QString &number, const QString &orderCode)
{
    if (!number.isEmpty())
        m_sentWith[number].insert(orderCode);
}

bool WaybillNumbering::isFreeFor(const QString &number, const QStringList &orderCodes) const
{
    const auto found = m_sentWith.constFind(number);
    if (found == m_sentWith.constEnd())
        return true;
    // Sent with order A, a number still suits a group of A and B; sent with both, it no longer
    // suits A alone.
    for (const QString &code : found.value()) {
        if (!orderCodes.contains(code))
            return false;
    }
    return true;
}
