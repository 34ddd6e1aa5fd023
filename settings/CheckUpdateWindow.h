/*
 * Declares a window that starts its version query on construction and learns the result through
 * two slots, one for an answer and one for a failure.
 */
#ifndef CHECKUPDATEWINDOW_H
#define CHECKUPDATEWINDOW_H

#include "widgets/BasicWindow.h"

class QLabel;
class QProgressBar;

// "检查更新": a manual version query and its outcome.
class CheckUpdateWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit CheckUpdateWindow(QWidget *parent = nullptr);

public slots:
    void onVersionInfo(QString v_num, QString url);
    void onCheckFailed();
    void onCloseBtnClicked();

private:
    QLabel *m_text = nullptr;
    QProgressBar *m_progress = nullptr;
};

#endif // CHECKUPDATEWINDOW_H
