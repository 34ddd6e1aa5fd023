#ifndef UPDATER_BASICTIPSWIDGET_H
#define UPDATER_BASICTIPSWIDGET_H

#include "BasicWindow.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace Updater {

class mac_FunctionBtn;

// A framed tip dialog: centred title, a body for the subclass, save and cancel buttons.
class BasicTipsWidget : public BasicWindow
{
    Q_OBJECT
public:
    explicit BasicTipsWidget(QWidget *parent = nullptr);

    void setTitleName(const QString &title);
    void addBodyWidget(QWidget *widget);
    void removeBodyWidget(QWidget *widget);
    QPushButton *getSaveBtnPointer() const { return m_saveBtn; }
    QPushButton *getCancelBtnPointer() const { return m_cancelBtn; }
    void setMinBtnVisible(bool visible);
    void setCloseBtnVisible(bool visible);
    void updateWindowPosition();

    // Escape and reject() end the dialog as its cancel button does.
    void reject() override;

protected:
    virtual void onCancelWindow();
    virtual void onSaveWindow();
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSaveBtnClicked(bool checked = false);
    void onCancelBtnClicked(bool checked = false);

private:
    void setupForm();
    void initControl();

    QLabel *m_titleLabel = nullptr;
    QPushButton *m_sysMin = nullptr;
    QPushButton *m_sysClose = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QPushButton *m_saveBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    mac_FunctionBtn *m_functionBtn = nullptr;
};

} // namespace Updater

#endif // UPDATER_BASICTIPSWIDGET_H
