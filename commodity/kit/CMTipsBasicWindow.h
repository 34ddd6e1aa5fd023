#ifndef CMTIPSBASICWINDOW_H
#define CMTIPSBASICWINDOW_H

#include "CMDialogFrame.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPropertyAnimation;
class QPushButton;
class QTimer;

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
    // Ends the dialog, and a pause under way with it.
    void closeWindow();
    // Runs next after ms milliseconds, unless the dialog is closed (or gone) before.
    void pauseThen(int ms, std::function<void()> next);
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
    QTimer *m_pause = nullptr;
    std::function<void()> m_afterPause;
    bool m_closed = false;
};

#endif // CMTIPSBASICWINDOW_H
