#ifndef CMDIALOGFRAME_H
#define CMDIALOGFRAME_H

#include "widgets/BasicWindow.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The frame the goods dialogs share: frameless and translucent with a painted body and shadow,
// a title row (title, minimise, close), a body for the dialog's own widgets, and a bottom row of
// a progress text, a spacer and the save and cancel buttons. The two bases built on it add their
// own bottom widgets and answers.
class CMDialogFrame : public BasicWindow
{
    Q_OBJECT
public:
    void addBodyWidget(QWidget *widget);
    // Centres the window on the first screen.
    virtual void updateWindowPosition();

protected:
    // spacerWidth: the size hint of the spacer in front of the buttons.
    CMDialogFrame(const QString &name, const QString &saveText, int spacerWidth, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;

    QLabel *titleLabel = nullptr;
    QPushButton *sysMin = nullptr;
    QPushButton *sysClose = nullptr;
    QWidget *bodyWidget = nullptr;
    QVBoxLayout *bodylayout = nullptr;
    QWidget *bottomWidget = nullptr;
    QHBoxLayout *bottomRow = nullptr;
    QLabel *progresstext = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
};

#endif // CMDIALOGFRAME_H
