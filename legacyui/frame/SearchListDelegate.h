#ifndef SEARCHLISTDELEGATE_H
#define SEARCHLISTDELEGATE_H

#include "mainframe/SearchListDelegateNew.h"

// The result rows of both front ends' search boxes paint alike: one delegate serves both.
using SearchListDelegate = SearchListDelegateNew;

#endif // SEARCHLISTDELEGATE_H
