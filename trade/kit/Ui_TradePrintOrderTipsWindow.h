/*
 * Holds the pointers through which a dialog reaches the layouts, labels, buttons and progress bar
 * of its frame. They start out null, so none may be followed before it has been given its widget.
 */
#ifndef UI_TRADEPRINTORDERTIPSWINDOW_H
#define UI_TRADEPRINTORDERTIPSWINDOW_H

// Forward declarations are enough while the class holds pointers; code that calls into a widget
// must include its Qt header itself.
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The frame form of both print dialogs: title row, body and the bottom row with progress and
// buttons.
class Ui_TradePrintOrderTipsWindow
{
public:
    void setupUi(QWidget *target);
    void retranslateUi(QWidget *target);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *titleLabel = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QPushButton *sysMin = nullptr;
    QPushButton *sysClose = nullptr;
    QWidget *bodyWidget = nullptr;
    QVBoxLayout *bodylayout = nullptr;
    QWidget *bottomWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *msglabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *progresstext = nullptr;
    QPushButton *previewBtn = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
};

#endif // UI_TRADEPRINTORDERTIPSWINDOW_H
