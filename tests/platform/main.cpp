/*
 * Runs the PlatformTest suite through TestSupport::run, whose result becomes the exit status.
 */
#include "tests/support/TestSupport.h"

TORAVI_DECLARE_TEST(PlatformTest)

int main(int argc, char **argv)
{
    return TestSupport::run(argc, argv, {run_PlatformTest});
}
