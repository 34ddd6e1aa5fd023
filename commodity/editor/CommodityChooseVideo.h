#ifndef COMMODITYCHOOSEVIDEO_H
#define COMMODITYCHOOSEVIDEO_H

#include "widgets/BasicWindow.h"

// The video picker of the commodity editor; exec() answers 1 when a choice is confirmed.
class CommodityChooseVideo : public BasicWindow
{
    Q_OBJECT
public:
    CommodityChooseVideo(const QString &windowName, QWidget *parent = nullptr);

    // The address kept for the chosen video entry and its video code; empty when none.
    QString getVideoURL() const { return m_videoUrl; }
    QString getVideoCode() const { return m_videoCode; }

private:
    QString m_videoUrl;
    QString m_videoCode;
};

#endif // COMMODITYCHOOSEVIDEO_H
