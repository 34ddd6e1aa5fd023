/*
 * Relays Dock clicks through one shared object to whoever connects to it.
 */
#include "DockClickProcess.h"

DockClickProcess *DockClickProcess::getInstance()
{
    // Created on the first call and never deleted, so the pointer stays valid.
    static DockClickProcess *const process = [] {
        // Queued connections and spies carry the kind.
        qRegisterMetaType<DockClickProcess::ClickType>("DockClickProcess::ClickType");
        return new DockClickProcess;
    }();
    return process;
}

void DockClickProcess::sendSignal(DockClickProcess::ClickType type)
{
    emit dockClicked(type);
}

void DockClickProcess::sendSignal()
{
    emit dockClicked(DockOther);
}
