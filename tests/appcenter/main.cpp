/*
 * Provides the main function that runs the registered test classes.
 */
#include "tests/support/TestSupport.h"

TORAVI_TEST_MAIN_REGISTERED()
