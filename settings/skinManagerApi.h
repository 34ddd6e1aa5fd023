#ifndef SKINMANAGERAPI_H
#define SKINMANAGERAPI_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QObject>
#include <QString>

class DataMatch;

// The skin manager; so far the query of the offered skins made when a login completes.
class skinManagerApi : public QObject
{
    Q_OBJECT
public:
    static skinManagerApi *getInstance();

    void querySKin();
    // The current skin; a record with a malformed colour falls back to the default skin first.
    HomeFrameDataStr::skinColorStr getSkinData();

signals:
    // Every skin change, to every skinned widget.
    void skinSetting(HomeFrameDataStr::skinColorStr data);

private:
    skinManagerApi();

    QString m_basePath;
    QString m_key;
    DataMatch *m_match = nullptr;
};

#endif // SKINMANAGERAPI_H
