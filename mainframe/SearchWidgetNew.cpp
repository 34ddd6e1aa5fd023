#include "SearchWidgetNew.h"

SearchWidgetNew::SearchWidgetNew(QWidget *parent)
    : CustomWidget(parent)
{ }

void SearchWidgetNew::hidePopWidget(const QPoint &globalPos)
{
    Q_UNUSED(globalPos)
}
