#ifndef TRANSCODENAMECONVERT_H
#define TRANSCODENAMECONVERT_H

#include <QMap>
#include <QString>

// Chinese texts for the order server's delivery refusal codes and order status codes.
class transCodeNameConvert
{
public:
    transCodeNameConvert();

    void init();
    void initDeliverErrcodeName();
    void initOrderTotalStatus();

    // 0 and the text when the code is known; -1 and name untouched otherwise.
    int deliveryErrcodeName(QString code, QString &name);
    int orderCodeName(const int &code, QString &name);

    static QMap<QString, QString> del_code_name;
    static QMap<int, QString> order_status_names;
};

#endif // TRANSCODENAMECONVERT_H
