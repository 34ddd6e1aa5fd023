#include "startup/StartUp.h"

int main(int argc, char *argv[])
{
    return toraviMain(argc, argv);
}
