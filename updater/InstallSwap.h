#ifndef UPDATER_INSTALLSWAP_H
#define UPDATER_INSTALLSWAP_H

#include <QString>

namespace Updater {

// The install step of admin_app_cp: the update image (a zip of the program folder) is unpacked
// beside the installation, checked, and swapped in by renaming. The old installation stays in
// place on every failure and is removed only once the new program has started.
class InstallSwap
{
public:
    enum Result {
        Installed = 0,
        NotAnInstallation = 1, // the folder does not hold our program: nothing is touched
        ImageUnreadable = 2,
        UnsafeEntry = 3, // an entry leaves the folder, or is a link
        NoProgram = 4, // the image holds no program
        SwapFailed = 5,
        StartFailed = 6,
    };

    static QString programName(); // "ToraviAssist"
    // True when folder holds our program as an executable file.
    static bool isInstallation(const QString &folder);

    // Unpacks into a new folder below target (which must exist and be empty); every entry is
    // checked before anything is written.
    static Result unpack(const QString &image, const QString &target);
    // The whole step. With startProgram false the new program is not started (for checks).
    static Result install(const QString &image, const QString &installFolder, bool startProgram);
};

} // namespace Updater

#endif // UPDATER_INSTALLSWAP_H
