#ifndef MESSAGEBOXTIPSWINDOW_H
#define MESSAGEBOXTIPSWINDOW_H

#include "BasicTipsWidget.h"

namespace Ui {
class MessageBoxTipsWindow;
}

// The common modal question box "提示" with "是" and "否": exec() gives 0 for "是" and -1 for
// "否" or the close button. Questions ask through Question::ask, which builds it.
class MessageBoxTipsWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    MessageBoxTipsWindow();
    ~MessageBoxTipsWindow() override;

    void setMessageBoxContent(const QString &text);
    void setIconPixmap(const QString &path);
    void setMinBtnVisibleStatus(bool visible);
    void setMove(bool move);
    // Crosswise on purpose, callers rely on it: the "否" button and the "是" button.
    QObject *getSaveBtn();
    QObject *getCancelBtn();

public slots:
    void onCancelWindow() override;
    void onSaveWindow() override;
    // Escape answers like "否", never like "是".
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitHeightToMessage();

    Ui::MessageBoxTipsWindow *ui;
    // The message's width beside its icon.
    int m_textWidth = 0;
};

#endif // MESSAGEBOXTIPSWINDOW_H
