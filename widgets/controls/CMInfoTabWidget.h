/*
 * Declares a tab widget that reports state changes by signals and hands out its buttons, which it
 * owns as children.
 */
#ifndef CMINFOTABWIDGET_H
#define CMINFOTABWIDGET_H

#include <QTabWidget>

class QPushButton;

// A tab widget with maximise, minimise and restore buttons and a text button beside its tabs.
class CMInfoTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CMInfoTabWidget(QWidget *parent = nullptr);

    QPushButton *getEditBtn() const { return m_editBtn; }
    QPushButton *getMinBtn() const { return m_minBtn; }
    QPushButton *getRestoreBtn() const { return m_restoreBtn; }
    QPushButton *getMaxBtn() const { return m_maxBtn; }
    int mode() const { return m_mode; }

    // Call this after changing the edit button's text: its size is computed here, and otherwise
    // only on a resize or a mode change.
    void updateBtnPosition();

signals:
    void maxBtnClicked();
    void minBtnClicked();
    void restoreBtnClicked();
    void editBtnClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setMode(int mode);

    QPushButton *m_maxBtn = nullptr;
    QPushButton *m_minBtn = nullptr;
    QPushButton *m_restoreBtn = nullptr;
    QPushButton *m_editBtn = nullptr;
    // 0 is restored, 1 minimised, 2 maximised.
    int m_mode = 0;
};

#endif // CMINFOTABWIDGET_H
