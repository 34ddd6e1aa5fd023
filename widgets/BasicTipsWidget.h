#ifndef BASICTIPSWIDGET_H
#define BASICTIPSWIDGET_H

#include "BasicWindow.h"

class QLayout;
class QPushButton;

namespace Ui {
class BasicTipsWidget;
}

// The framed tip dialog: shadow frame, grey title bar, a body for the derived dialog's widgets
// and a bottom bar with a progress text and the buttons "确定" and "取消".
class BasicTipsWidget : public BasicWindow
{
    Q_OBJECT
public:
    explicit BasicTipsWidget(const QString &windowName, QWidget *parent = nullptr);
    ~BasicTipsWidget() override;

    void setTitleName(const QString &title);
    void addBodyWidget(QWidget *widget);
    void removeBodyWidget(QWidget *widget);
    QLayout *getBodyWidgetLayout();
    QPushButton *getSaveBtnPointer() const;
    QPushButton *getCancelBtnPointer() const;
    void setMinBtnVisible(bool visible);
    void setCloseBtnVisible(bool visible);
    void updateWindowPosition();
    // Where a window of the size sits in the middle of an available area (origin included).
    static QPoint centredIn(const QRect &available, const QSize &size);

public slots:
    virtual void onCancelWindow();
    virtual void onSaveWindow();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onSaveBtnClicked();
    void onCancelBtnClicked();

private:
    void centreOnMainScreen();

    Ui::BasicTipsWidget *ui;
};

#endif // BASICTIPSWIDGET_H
