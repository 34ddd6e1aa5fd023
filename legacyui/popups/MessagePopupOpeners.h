#ifndef MESSAGEPOPUPOPENERS_H
#define MESSAGEPOPUPOPENERS_H

class QJsonObject;

// The window registry's openers of the pushed messages' pop-ups, which live on this floor.
namespace MessagePopupOpeners {
// Installs both in the window manager; calling it again is harmless.
void install();

void openTrayPopupWindow(const QJsonObject &message);
void openTaskPopupWindow(const QJsonObject &message);
} // namespace MessagePopupOpeners

#endif // MESSAGEPOPUPOPENERS_H
