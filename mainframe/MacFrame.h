#ifndef MACFRAME_H
#define MACFRAME_H

#include <QWidget>

// The main workbench window; its exit routine ends the event loop with 1 (quit) or 2 (relogin).
class MacFrame : public QWidget
{
    Q_OBJECT
public:
    explicit MacFrame(QWidget *parent = nullptr);

    void exitApp(int code);

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif // MACFRAME_H
