/*
 * Gives QSplitter its own handle type through createHandle(), which the splitter calls for new
 * handles.
 */
#include "CSplitter.h"

#include "CSplitterHandle.h"

CSplitter::CSplitter(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QSplitterHandle *CSplitter::createHandle()
{
    return new CSplitterHandle(orientation(), this);
}
