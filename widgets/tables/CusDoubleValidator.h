#ifndef CUSDOUBLEVALIDATOR_H
#define CUSDOUBLEVALIDATOR_H

#include <QDoubleValidator>

// A decimal validator that refuses, while typing, anything outside its range or with too many
// decimals (so a leading "0" cannot be typed when the bottom is 0.01).
class CusDoubleValidator : public QDoubleValidator
{
    Q_OBJECT
public:
    explicit CusDoubleValidator(QObject *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
};

#endif // CUSDOUBLEVALIDATOR_H
