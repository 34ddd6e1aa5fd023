/*
 * Builds the test program for the eight classes declared here and hands their run functions to
 * TestSupport::run, whose result becomes the exit code.
 */
#include "tests/support/TestSupport.h"

// A declaration alone runs nothing: a class also needs its run_ entry in the list in main.
TORAVI_DECLARE_TEST(LogTest)
TORAVI_DECLARE_TEST(JsonTest)
TORAVI_DECLARE_TEST(ConfigTest)
TORAVI_DECLARE_TEST(CommonDataTest)
TORAVI_DECLARE_TEST(SystemInfoTest)
TORAVI_DECLARE_TEST(CrashHandlerTest)
TORAVI_DECLARE_TEST(StartUpTest)
TORAVI_DECLARE_TEST(ProxyPasswordTest)

int main(int argc, char **argv)
{
    // The log comes first: its path is fixed by the first line of the process.
    return TestSupport::run(argc,
                            argv,
                            {run_LogTest,
                             run_JsonTest,
                             run_ConfigTest,
                             run_CommonDataTest,
                             run_SystemInfoTest,
                             run_CrashHandlerTest,
                             run_StartUpTest,
                             run_ProxyPasswordTest});
}
