#ifndef UI_DELIVERGOODSTIPSWINDOW_H
#define UI_DELIVERGOODSTIPSWINDOW_H

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The frame of both batch delivery dialogs: title bar, body and the bottom bar with the message,
// the progress and the four buttons. The widgets belong to the dialog; the form only points.
class Ui_DeliverGoodsTipsWindow
{
public:
    void setupUi(QWidget *dialog);
    void retranslateUi(QWidget *dialog);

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
    QPushButton *clearBtn = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
};

#endif // UI_DELIVERGOODSTIPSWINDOW_H
