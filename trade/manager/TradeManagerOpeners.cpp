/*
 * Builds the one shared set of openers on first use and returns the same object on every later
 * call.
 */
#include "TradeManagerOpeners.h"

TradeManagerOpeners &TradeManagerOpeners::instance()
{
    static TradeManagerOpeners openers;
    return openers;
}
