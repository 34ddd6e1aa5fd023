#ifndef WAYBILLTEMPTIPSWINDOW_H
#define WAYBILLTEMPTIPSWINDOW_H

#include "widgets/BasicTipsWidget.h"

class QLabel;

// "提示" with one message and two buttons; exec() gives 1 for the save button.
class WaybilltempTipsWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    explicit WaybilltempTipsWindow(const QString &windowName, QWidget *parent = nullptr);

    void setTipsText(const QString &text);
    void setSaveButtonName(const QString &name);
    void setCancelButtonName(const QString &name);
    QLabel *tipsLabel() const { return m_tips; }

public slots:
    void onCancelWindow() override;
    void onSaveWindow() override;

private:
    QLabel *m_tips = nullptr;
};

#endif // WAYBILLTEMPTIPSWINDOW_H
