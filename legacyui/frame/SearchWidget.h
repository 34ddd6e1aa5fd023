#ifndef SEARCHWIDGET_H
#define SEARCHWIDGET_H

#include "mainframe/CustomWidget.h"

#include <QPoint>

class CustomButton;
class SearchLineEdit;

// The rounded menu and app search field in the middle of the other front end's tool row.
class SearchWidget : public CustomWidget
{
    Q_OBJECT
public:
    explicit SearchWidget(QWidget *parent = nullptr);

    SearchLineEdit *lineEdit() const { return m_lineEdit; }
    void hidePopWidget(const QPoint &cur_point);

private:
    QWidget *m_widget = nullptr;
    CustomButton *m_button = nullptr;
    SearchLineEdit *m_lineEdit = nullptr;
};

#endif // SEARCHWIDGET_H
