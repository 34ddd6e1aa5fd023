#ifndef CONTACTUSWIDGET_H
#define CONTACTUSWIDGET_H

#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QWidget>

class QLabel;
class QStackedWidget;

// The contact-us card of the home page: a skin-coloured header and one item page chosen by the
// account's merchant type.
class ContactUsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsWidget(QWidget *parent = nullptr);

    void initControl();
    // The item page of the merchant type, or null.
    QWidget *itemPage() const;

public slots:
    void onSkinSetting(HomeFrameDataStr::skinColorStr data);

private:
    QLabel *m_icon = nullptr;
    QStackedWidget *m_stack = nullptr;
};

#endif // CONTACTUSWIDGET_H
