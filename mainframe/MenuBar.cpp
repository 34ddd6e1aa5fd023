#include "MenuBar.h"

MenuBar::MenuBar(QWidget *parent)
    : QMenuBar(parent)
{ }

void MenuBar::setLoginOn() { }
