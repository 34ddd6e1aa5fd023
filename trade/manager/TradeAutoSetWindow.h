#ifndef TRADEAUTOSETWINDOW_H
#define TRADEAUTOSETWINDOW_H

#include "widgets/BasicTipsWidget.h"

class QCheckBox;
class QLineEdit;

// "自动更新设置": switches the timed order update on or off and sets its interval in minutes.
class TradeAutoSetWindow : public BasicTipsWidget
{
    Q_OBJECT
public:
    TradeAutoSetWindow(const QString &windowName, QWidget *parent = nullptr);

public slots:
    void onCancelWindow() override;
    void onSaveWindow() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onUpdateCheckStatusChanged(bool checked);
    void onTextChanged(QString text);

private:
    QCheckBox *m_updateCheck = nullptr;
    QWidget *m_timeset = nullptr;
    QLineEdit *m_timeEdit = nullptr;
};

#endif // TRADEAUTOSETWINDOW_H
