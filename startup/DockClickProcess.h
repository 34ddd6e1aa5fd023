#ifndef DOCKCLICKPROCESS_H
#define DOCKCLICKPROCESS_H

#include <QObject>

// Carries the Dock click (here: reopen while no window is visible) to the main window.
class DockClickProcess : public QObject
{
    Q_OBJECT
public:
    enum ClickType { DockReopen = 0, DockOther = 1 };
    Q_ENUM(ClickType)

    static DockClickProcess *getInstance();

public slots:
    void sendSignal(DockClickProcess::ClickType type);
    void sendSignal();

signals:
    void dockClicked(DockClickProcess::ClickType type);

private:
    DockClickProcess() = default;
};

Q_DECLARE_METATYPE(DockClickProcess::ClickType)

#endif // DOCKCLICKPROCESS_H
