#ifndef MAC_NSMINIATURE_H
#define MAC_NSMINIATURE_H

class QWidget;

// Minimises frameless windows. A prepared window goes to the task bar; any other window is
// hidden, or minimised when there is no tray to bring a hidden window back from.
class Mac_NSMiniature
{
public:
    static Mac_NSMiniature *getInstance();

    void initFramelessWindow(QWidget *window);
    void onShowmin(QWidget *window);

private:
    Mac_NSMiniature() = default;
};

#endif // MAC_NSMINIATURE_H
