#include "TRBasicWidget.h"

TRBasicWidget::TRBasicWidget(QWidget *parent)
    : QWidget(parent)
{ }
