#ifndef CMTIPSBASICWINDOW_H
#define CMTIPSBASICWINDOW_H

#include "CMDialogFrame.h"

class QLabel;
class QProgressBar;
class QPropertyAnimation;
class QPushButton;

// The frame of the batch-edit dialogs: title row, a body for the dialog's own widgets and a
// bottom bar with a message, a progress bar and the buttons 保存, 预览 and 取消, routed to three
// virtual operations.
class CMTipsBasicWindow : public CMDialogFrame
{
    Q_OBJECT
public:
    explicit CMTipsBasicWindow(const QString &name, QWidget *parent = nullptr);

    void setTitleName(const QString &text);
    void setSavebtnText(const QString &text);
    void setCancelbtnText(const QString &text);
    void setPrevicewbtnText(const QString &text);
    void setPreviewBtnVisible(bool visible);
    void setProgressValue(int value, int maximum);
    void setProgressVisible(bool visible);
    void setBottomtextLabel(const QString &text);
    // Centres the window and runs its size animation.
    void updateWindowPosition() override;

    QPushButton *getSaveBtnPointer() const { return saveBtn; }
    QPushButton *getCancelBtnPointer() const { return cancelBtn; }
    QPushButton *getpreviewBtnPointer() const { return previewBtn; }

    // Escape, the window system's close and close() all take the cancel path.
    void reject() override;

protected slots:
    virtual void onCancelApplyWindow();
    virtual void onPreviewWindow() = 0;
    virtual void onApplyWindow() = 0;

protected:
    // Ends the dialog; asked for during waitEvents(), it is carried out when the wait returns.
    void closeWindow();
    // Runs the event loop in slices of at most 100 ms for ms milliseconds. False when the
    // dialog was closed meanwhile: the caller must stop (the object lives until its loop ends).
    bool waitEvents(int ms);
    bool isClosing() const { return m_closed || m_closePending; }
    // Asks the merchant a yes/no question in the goods prompt; true for 是. False also when this
    // dialog went away during the question: the caller must then stop.
    bool confirm(const QString &text);

private slots:
    void onSaveBtnClicked();
    void onPreviewBtnClicked();
    void onCancelBtnClicked();

private:
    QLabel *msglabel = nullptr;
    QProgressBar *progressBar = nullptr;
    QPushButton *previewBtn = nullptr;
    QPropertyAnimation *sizeAnimation = nullptr;
    int m_waitDepth = 0;
    bool m_closePending = false;
    bool m_closed = false;
};

#endif // CMTIPSBASICWINDOW_H
