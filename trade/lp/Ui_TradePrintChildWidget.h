#ifndef UI_TRADEPRINTCHILDWIDGET_H
#define UI_TRADEPRINTCHILDWIDGET_H

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// The settings form of both print dialogs: printer, sender, template, offsets and merging.
class Ui_TradePrintChildWidget
{
public:
    void setupUi(QWidget *widget);

    QComboBox *printBox = nullptr;
    QComboBox *deliverBox = nullptr;
    QWidget *tmpaltewidget = nullptr;
    QComboBox *tmplateBox = nullptr;
    QRadioButton *leftBtn = nullptr;
    QRadioButton *rightBtn = nullptr;
    QLineEdit *lrEdit = nullptr;
    QRadioButton *upBtn = nullptr;
    QRadioButton *downBtn = nullptr;
    QLineEdit *udEdit = nullptr;
    QCheckBox *checkBox = nullptr;
};

#endif // UI_TRADEPRINTCHILDWIDGET_H
