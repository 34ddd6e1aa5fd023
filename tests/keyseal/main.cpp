#include "tests/support/TestSupport.h"

TORAVI_DECLARE_TEST(KeysealTest)

int main(int argc, char **argv)
{
    return TestSupport::run(argc, argv, {run_KeysealTest});
}
