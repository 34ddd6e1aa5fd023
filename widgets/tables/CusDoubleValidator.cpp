/*
 * Judges the whole text at each change: empty is Intermediate, and anything else must parse, fit
 * the decimals and lie within the inclusive range.
 */
#include "CusDoubleValidator.h"

CusDoubleValidator::CusDoubleValidator(QObject *parent)
    : QDoubleValidator(parent)
{ }

QValidator::State CusDoubleValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Intermediate;
    bool ok = false;
    const double value = input.toDouble(&ok);
    if (!ok)
        return Invalid;
    // With 2 decimals, "1.234" has 5 - 1 - 1 = 3 and is refused.
    const int dot = input.indexOf(QLatin1Char('.'));
    // A leading point counts its decimals too.
    if (dot >= 0 && input.size() - dot - 1 > decimals())
        return Invalid;
    if (bottom() <= value && value <= top())
        return Acceptable;
    return Invalid;
}
