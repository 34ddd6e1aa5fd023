#ifndef USERDEFINELISTDIALOG_H
#define USERDEFINELISTDIALOG_H

#include "widgets/Rt9GridImage.h"
#include "widgets/dialogs/HomeFrameDataStr.h"

#include <QCheckBox>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

// The column chooser shared by the commodity table and the order tables: one box per column,
// remembered per account in an INI file.
class UserDefineListDialog : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString objectName;
        QStringList keys;
        QStringList texts; // one per box; may be one longer than keys
        QList<int> fixedBoxes;
        QString file;
        bool (*changed)(const QList<int> &states);
    };

    // Shows the chooser by the button that opens it: its left edge under the button's, inside
    // the screen that shows the button, and above the button when there is no room below.
    void showBelow(const QWidget *button);

    QList<QCheckBox *> checkBoxes() const { return m_CheckBoxlist; }
    QPushButton *confirmButton() const { return m_confirm; }
    bool confirmActive() const { return m_confirmActive; }

protected:
    UserDefineListDialog(const Setup &setup, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    virtual void emitChange() = 0;

private slots:
    void on_sysClose_2_clicked();
    void on_pushButton_cancel_clicked();
    void on_pushButton_confirm_clicked();
    void onFullClicked(bool bchecked);
    void changeTitleSkin(HomeFrameDataStr::skinColorStr colorStr);

private:
    void buildForm();
    void initStyle();
    void initconfig();
    void initData();
    void initCheckBoxStatus();
    void setConfirmButtonStyle();
    QList<int> currentStates() const;
    void onBoxClicked(bool checked);

    Setup m_setup;
    QList<QCheckBox *> m_CheckBoxlist;
    QList<int> m_stored;
    Rt9GridImage m_shadow;
    QWidget *m_top = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_confirm = nullptr;
    bool m_confirmActive = false;
};

#endif // USERDEFINELISTDIALOG_H
