#ifndef COMMIDITYCODENAMETRANS_H
#define COMMIDITYCODENAMETRANS_H

#include <QMap>
#include <QString>

// The Chinese names of a commodity's type, sale status and local operation status.
class commidityCodeNameTrans
{
public:
    commidityCodeNameTrans();

    void init();
    void setCmmdtyTypeName();
    void setSaleStatusName();
    void setOpStatusName();

    // An unknown code gives an empty text and adds nothing; the code is only read.
    QString getCmmdtyTypeName(int &code) const;
    QString getSaleStatusName(int &code) const;
    QString getOpStatusName(int &code) const;

private:
    QMap<int, QString> m_cmmdtyTypeNames;
    QMap<int, QString> m_saleStatusNames;
    QMap<int, QString> m_opStatusNames;
};

#endif // COMMIDITYCODENAMETRANS_H
