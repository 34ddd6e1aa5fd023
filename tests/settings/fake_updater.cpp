// Stands in for the updater program: records the arguments it was started with, one a line, in
// the file named by TORAVI_FAKE_UPDATER_RECORD.
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    const char *record = std::getenv("TORAVI_FAKE_UPDATER_RECORD");
    if (!record)
        return 1;
    const char *partial = std::getenv("TORAVI_FAKE_UPDATER_PARTIAL");
    FILE *out = std::fopen(partial ? partial : record, "w");
    if (!out)
        return 1;
    std::fprintf(out, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i)
        std::fprintf(out, "%s\n", argv[i]);
    std::fclose(out);
    // Written elsewhere first and renamed, so a reader never sees half a record.
    if (partial)
        std::rename(partial, record);
    return 0;
}
