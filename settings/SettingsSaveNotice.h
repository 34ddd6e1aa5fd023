#ifndef SETTINGSSAVENOTICE_H
#define SETTINGSSAVENOTICE_H

#include <QString>

class QWidget;

// What a settings page says when its writer could not put a setting into its file: a full disk
// is named as such. The page stays as it is, with the merchant's choice.
class SettingsSaveNotice
{
public:
    static QString diskFullText();
    // The text for a failed write to file: the full disk when its file system has no room left.
    static QString text(const QString &file);
    // Shows the text for file over the page, as a failure.
    static void show(QWidget *page, const QString &file);
    // Shows text over the page, as a failure.
    static void say(QWidget *page, const QString &text);
};

#endif // SETTINGSSAVENOTICE_H
