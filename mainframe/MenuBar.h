#ifndef MENUBAR_H
#define MENUBAR_H

#include <QMenuBar>

// The application's menu bar, alive from before the login window until main returns.
class MenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit MenuBar(QWidget *parent = nullptr);

    void setLoginOn();
};

#endif // MENUBAR_H
