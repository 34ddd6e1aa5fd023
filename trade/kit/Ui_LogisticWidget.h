#ifndef UI_LOGISTICWIDGET_H
#define UI_LOGISTICWIDGET_H

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The no-logistics fields of the delivery windows: deliverer name and phone, send button.
class Ui_LogisticWidget
{
public:
    void setupUi(QWidget *container);
    void retranslateUi(QWidget *container);
    // The batch dialogs' form: each title right before its field.
    void standTitlesAtFields();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *deliverymanEdit = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *numberEdit = nullptr;
    QPushButton *senBtn = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
};

#endif // UI_LOGISTICWIDGET_H
