#ifndef AUTHWINDOWPARTS_H
#define AUTHWINDOWPARTS_H

#include <QString>

class BasicWindow;
class QBoxLayout;
class QPushButton;
class QVBoxLayout;

// What the authorisation window and the authorisation-failed window share: the frame, the
// title row and the main button row.
namespace AuthWindowParts {
// The text after prefix in the window's registry name.
QString appName(const QString &windowName, const QString &prefix);
// Icon, flags, style sheets, size and place on the screen; the outer layout with its title row.
QVBoxLayout *setUp(BasicWindow *window, const QString &appName);
// The button row at the bottom; the caller connects the button.
QPushButton *addMainButton(QVBoxLayout *layout, BasicWindow *window, const QString &text);
// Opens an app's entry address in a web tab; false when it is not a web address.
bool openEntry(const QString &appName, const QString &url);
} // namespace AuthWindowParts

#endif // AUTHWINDOWPARTS_H
