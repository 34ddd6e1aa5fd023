#ifndef SEARCHWIDGETNEW_H
#define SEARCHWIDGETNEW_H

#include "CustomWidget.h"

class CustomButton;
class SearchLineEditNew;

// The pill-shaped search field of the tool row: a search icon and the search line edit.
class SearchWidgetNew : public CustomWidget
{
    Q_OBJECT
public:
    explicit SearchWidgetNew(QWidget *parent = nullptr);
    ~SearchWidgetNew() override;

    void hidePopWidget(const QPoint &cur_point);
    SearchLineEditNew *lineEdit() const { return m_edit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_field = nullptr;
    CustomButton *m_button = nullptr;
    SearchLineEditNew *m_edit = nullptr;
};

#endif // SEARCHWIDGETNEW_H
