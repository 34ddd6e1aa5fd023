#ifndef UPDATER_MESSAGEBOXTIPSWINDOW_H
#define UPDATER_MESSAGEBOXTIPSWINDOW_H

#include "BasicTipsWidget.h"

class QLabel;

namespace Updater {

// The updater's question box: exec() gives 0 for the save button ("是"), -1 for the cancel
// button, a close button and Escape.
class MessageBoxTipsWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    MessageBoxTipsWindow();

    void setMessageBoxContent(const QString &text);
    void setIconPixmap(const QString &path);
    void setSaveBtnText(const QString &text);
    void setCancelBtnText(const QString &text);
    void setMove(bool move);

protected:
    void onCancelWindow() override;
    void onSaveWindow() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initContorl();

    QLabel *m_messageLabel = nullptr;
};

} // namespace Updater

#endif // UPDATER_MESSAGEBOXTIPSWINDOW_H
