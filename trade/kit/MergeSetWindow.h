#ifndef MERGESETWINDOW_H
#define MERGESETWINDOW_H

#include "widgets/BasicWindow.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// "合并设置": switches the merged view of the LP order list on or off. The switch lives in
// the account's "PageInfo/commoninfo.ini" under "TradeMergeSet/merge"; IsMergeOrder is its one
// reader for the order list and the LP delivery and print dialogs.
class MergeSetWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit MergeSetWindow(const QString &windowName, QWidget *parent = nullptr);
    ~MergeSetWindow() override;

    // The stored switch; false when the file or the key is missing or unreadable.
    static bool IsMergeOrder();
    // Stores the switch; false when the file could not be written.
    static bool setMergeOrder(bool merge);
    // Brings the open window forward, or creates "TradeMergeSetWindow" and runs it modally.
    static void openWindow();

    void setTitleName(const QString &title);

public slots:
    // Escape and the close button end like "取消".
    void reject() override;

private slots:
    void onCancelBtnClicked();
    void onSaveBtnClicked();

private:
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    QRadioButton *m_okBtn = nullptr;
    QRadioButton *m_noBtn = nullptr;
    QButtonGroup *m_group = nullptr;
    QLabel *m_tipLabel = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    bool m_saved = false;
};

#endif // MERGESETWINDOW_H
