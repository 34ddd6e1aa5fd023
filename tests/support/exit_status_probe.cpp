// Two test classes that fail 128 times each: the runner must still end with a failure status
// (a sum of failures would be 256, which the shell reads as 0).
#include "TestSupport.h"

namespace {
int failsOften(int, char **)
{
    return 128;
}
} // namespace

int main(int argc, char **argv)
{
    return TestSupport::run(argc, argv, {failsOften, failsOften});
}
