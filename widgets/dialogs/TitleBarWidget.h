#ifndef TITLEBARWIDGET_H
#define TITLEBARWIDGET_H

#include "HomeFrameDataStr.h"

#include <QPixmap>
#include <QWidget>

// The title strip of secondary windows in the workbench skin: its gradient with rounded top
// corners and, for picture skins, the skin's decoration at the right end.
class TitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBarWidget(QWidget *parent = nullptr);

    QPixmap skinPicture() const { return m_picture; }

public slots:
    void onSkinSetting(HomeFrameDataStr::skinColorStr data);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HomeFrameDataStr::skinColorStr m_skin;
    QPixmap m_picture;
    QString m_pendingUrl;
};

#endif // TITLEBARWIDGET_H
