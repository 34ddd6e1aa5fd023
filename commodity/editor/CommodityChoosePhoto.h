#ifndef COMMODITYCHOOSEPHOTO_H
#define COMMODITYCHOOSEPHOTO_H

#include "widgets/BasicWindow.h"

// The picture picker of the commodity editor; exec() answers 1 when a choice is confirmed.
class CommodityChoosePhoto : public BasicWindow
{
    Q_OBJECT
public:
    CommodityChoosePhoto(const QString &windowName, QWidget *parent = nullptr);

    // The chosen picture's address; empty when none was chosen.
    QString getPhotoUrl() const { return m_photoUrl; }
    void setPhotoUrl(const QString &url) { m_photoUrl = url; }

private:
    QString m_photoUrl;
};

#endif // COMMODITYCHOOSEPHOTO_H
