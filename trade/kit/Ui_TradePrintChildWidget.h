#ifndef UI_TRADEPRINTCHILDWIDGET_H
#define UI_TRADEPRINTCHILDWIDGET_H

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The settings form of both print dialogs: printer, sender, waybill template and offsets.
class Ui_TradePrintChildWidget
{
public:
    void setupUi(QWidget *target);
    void retranslateUi(QWidget *target);

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget1 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label = nullptr;
    QComboBox *printBox = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QWidget *widget2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *deliverBox = nullptr;
    QSpacerItem *horizontalSpacer_2 = nullptr;
    QWidget *tmpaltewidget = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_3 = nullptr;
    QComboBox *tmplateBox = nullptr;
    QSpacerItem *horizontalSpacer_3 = nullptr;
    QWidget *widget3 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QLabel *label_4 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QRadioButton *leftBtn = nullptr;
    QRadioButton *rightBtn = nullptr;
    QLineEdit *lrEdit = nullptr;
    QLabel *label_5 = nullptr;
    QFrame *line = nullptr;
    QRadioButton *upBtn = nullptr;
    QRadioButton *downBtn = nullptr;
    QLineEdit *udEdit = nullptr;
    QLabel *label_6 = nullptr;
    QSpacerItem *horizontalSpacer_4 = nullptr;
    QCheckBox *checkBox = nullptr;
};

#endif // UI_TRADEPRINTCHILDWIDGET_H
