#ifndef UNDECORATEDPLACEMENT_H
#define UNDECORATEDPLACEMENT_H

#include <QObject>

class QWidget;

// Places every undecorated window of the program that the program does not place itself (a
// dialog with its own title row, a frameless window): a window manager places such a window its
// own way (openbox) without telling the program where, and its lists and toasts would then open
// where the program thinks it is. Each one is centred through CentredPlacement as it shows.
class UndecoratedPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application from now on, until the returned filter (the
    // application's child) is deleted; the one filter already installed when there is one.
    static UndecoratedPlacement *install();
    // A window a manager would place its own way: a top-level window or dialog without the
    // decoration of the window manager.
    static bool isUndecorated(const QWidget *window);
    // Gives the window its placement if it needs one; true when it has one now.
    static bool placeIfUnplaced(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UndecoratedPlacement(QObject *parent);
};

#endif // UNDECORATEDPLACEMENT_H
