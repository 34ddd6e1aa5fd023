#include "homepageLink.h"

homepageLink::homepageLink(QObject *parent)
    : QObject(parent)
{ }
