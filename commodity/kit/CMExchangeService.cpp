/*
 * Supplies the constructor of the signal-only service, which hands on the parent.
 */
#include "CMExchangeService.h"

CMExchangeService::CMExchangeService(QObject *parent)
    : QObject(parent)
{ }
