#ifndef CUSTOMCOMBOBOX_H
#define CUSTOMCOMBOBOX_H

#include <QComboBox>

// A combo box that the mouse wheel neither changes nor lets scroll the page around it.
class CustomComboBox : public QComboBox
{
public:
    explicit CustomComboBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

#endif // CUSTOMCOMBOBOX_H
