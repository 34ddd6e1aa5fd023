#ifndef CMPROMPTBASICWINDOW_H
#define CMPROMPTBASICWINDOW_H

#include "widgets/BasicWindow.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The frame of the small yes/no prompts of the goods functions. Each prompt maps its buttons
// to a result that the caller reads from exec().
class CMPromptBasicWindow : public BasicWindow
{
    Q_OBJECT
public:
    explicit CMPromptBasicWindow(const QString &name, QWidget *parent = nullptr);

    void addBodyWidget(QWidget *widget);
    void setBodylayoutMargin(int left, int top, int right, int bottom);
    void setSaveBtnText(const QString &text);
    void setCancelBtnText(const QString &text);
    void setCancelBtnVisible(bool visible);
    void setTittle(QString text);
    void setSetBtnProperty(bool visible, QString text);
    void updateWindowPosition();

    // Escape and the window system's close take the cancel path.
    void reject() override;

protected slots:
    virtual void onCancelApplyWindow();
    virtual void onApplyWindow();
    virtual void onSetTemp();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void onSaveBtnClicked();
    void onCancelBtnClicked();
    void onSetBtnPressed();

private:
    void growToFitBody();

    QLabel *titleLabel = nullptr;
    QPushButton *sysMin = nullptr;
    QPushButton *sysClose = nullptr;
    QWidget *bodyWidget = nullptr;
    QVBoxLayout *bodylayout = nullptr;
    QWidget *bottomWidget = nullptr;
    QPushButton *setBtn = nullptr;
    QLabel *progresstext = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
};

#endif // CMPROMPTBASICWINDOW_H
