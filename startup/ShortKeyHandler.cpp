/*
 * Creates the one ShortKeyHandler on the first call and returns it again afterwards.
 */
#include "ShortKeyHandler.h"

ShortKeyHandler *ShortKeyHandler::getInstance()
{
    static ShortKeyHandler *const handler = new ShortKeyHandler;
    return handler;
}
