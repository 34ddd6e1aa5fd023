#ifndef FILEREVEALER_H
#define FILEREVEALER_H

#include <QString>

// Showing a downloaded file in the desktop's file manager and opening it with the desktop's
// application for it. Programs are never started from here: they are only shown.
class FileRevealer
{
public:
    // The file manager's own "show this file" (org.freedesktop.FileManager1) when a service
    // answers, else its folder opened by the desktop.
    static void reveal(const QString &filePath);
    // Opens an existing file through a local file URL; launchers and executables are revealed.
    static bool open(const QString &filePath);
    static bool isProgram(const QString &filePath);
};

#endif // FILEREVEALER_H
