/*
 * Gives the abstract pane its constructor, which only hands on the parent.
 */
#include "CMDetailPane.h"

CMDetailPane::CMDetailPane(QWidget *parent)
    : QWidget(parent)
{ }
