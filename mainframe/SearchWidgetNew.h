#ifndef SEARCHWIDGETNEW_H
#define SEARCHWIDGETNEW_H

#include "CustomWidget.h"

// The search box of the tool row; its pop-ups come with the search itself.
class SearchWidgetNew : public CustomWidget
{
    Q_OBJECT
public:
    explicit SearchWidgetNew(QWidget *parent = nullptr);

    void hidePopWidget(const QPoint &globalPos);
};

#endif // SEARCHWIDGETNEW_H
