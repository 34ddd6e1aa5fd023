#ifndef MCOMBOX_H
#define MCOMBOX_H

#include <QComboBox>

// A combo box that leaves the mouse wheel to the page around it.
class MCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit MCombox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

#endif // MCOMBOX_H
