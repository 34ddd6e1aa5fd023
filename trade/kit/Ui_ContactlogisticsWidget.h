#ifndef UI_CONTACTLOGISTICSWIDGET_H
#define UI_CONTACTLOGISTICSWIDGET_H

class ExpressEditWidget;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The own-logistics fields of the delivery windows: express company, waybill number, step and
// send button, with the merge check box below.
class Ui_ContactlogisticsWidget
{
public:
    void setupUi(QWidget *container);
    void retranslateUi(QWidget *container);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *logisticlayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    ExpressEditWidget *companyEdit = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *waybillnumberEdit = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *incrementalLabel = nullptr;
    QComboBox *incrementalBox = nullptr;
    QPushButton *senBtn = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QCheckBox *checkBox = nullptr;
};

#endif // UI_CONTACTLOGISTICSWIDGET_H
