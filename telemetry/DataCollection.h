#ifndef DATACOLLECTION_H
#define DATACOLLECTION_H

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class InsertAppLoadInfo;

// The usage-event builder; nothing is sent by this program.
class DataCollection : public QObject
{
    Q_OBJECT
public:
    static DataCollection *getInstance();

    // Type 5 is the login information of the day.
    void collectData(const QMap<QString, QString> &data, int type);
    // The usage event of an element code; dropped, as every event of this program.
    void collectData(const QString &code, const QByteArray &extra);

    // The day's login information; null until the first login was reported.
    InsertAppLoadInfo *appLoadInfo() const { return m_appLoadInfo; }

private:
    DataCollection() = default;

    InsertAppLoadInfo *m_appLoadInfo = nullptr;
};

#endif // DATACOLLECTION_H
