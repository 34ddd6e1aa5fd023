#ifndef COLORMANAGELOGIC_H
#define COLORMANAGELOGIC_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class ReadWriteConfig;

// Turns the server's skin objects into skin records and brings the current record in line with
// the server's list.
class ColorManageLogic
{
public:
    explicit ColorManageLogic(ReadWriteConfig *config);

    // One skin object; a default sale-theme skin carries its own code as the sale theme,
    // every other one the fallback.
    void setData(const QJsonObject &skin,
                 const QString &saleThemeCode,
                 HomeFrameDataStr::skinColorStr &out) const;
    // A sale theme marked as default that was not made current yet becomes current; else a
    // current skin that the list no longer offers gives way to the last colour skin.
    void setData(const QJsonArray &skinTypes, HomeFrameDataStr::skinColorStr &current) const;

private:
    ReadWriteConfig *m_config = nullptr;
};

#endif // COLORMANAGELOGIC_H
