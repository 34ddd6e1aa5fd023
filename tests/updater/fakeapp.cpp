// Stands in for ToraviAssist in test installations. It appends "<version> <executable>" to the
// file named by TORAVI_FAKEAPP_RECORD (the version comes from version.txt beside it), and with
// "--stay" waits until it is stopped.
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    char exe[PATH_MAX] = {0};
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    if (length > 0)
        exe[length] = '\0';
    std::string folder(exe);
    folder = folder.substr(0, folder.rfind('/'));
    char version[64] = "unknown";
    if (FILE *file = std::fopen((folder + "/version.txt").c_str(), "r")) {
        if (std::fgets(version, sizeof(version), file))
            version[std::strcspn(version, "\r\n")] = '\0';
        std::fclose(file);
    }
    if (const char *record = std::getenv("TORAVI_FAKEAPP_RECORD")) {
        if (FILE *file = std::fopen(record, "a")) {
            std::fprintf(file, "%s %s\n", version, exe);
            std::fclose(file);
        }
    }
    if (argc > 1 && std::strcmp(argv[1], "--stay") == 0) {
        for (;;)
            ::pause();
    }
    return 0;
}
