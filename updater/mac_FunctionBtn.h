/*
 * Declares the title button strip, which reports clicks by signal and leaves closing, minimising
 * and maximising to its owner.
 */
#ifndef UPDATER_MAC_FUNCTIONBTN_H
#define UPDATER_MAC_FUNCTIONBTN_H

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace Updater {

// Three small title buttons (close, minimise, maximise: indexes 0, 1, 2).
class mac_FunctionBtn : public QWidget
{
    Q_OBJECT
public:
    explicit mac_FunctionBtn(QWidget *parent = nullptr);

    void setNormaStyle();
    void setFocusStyle();
    void hideBtn(int index);
    // Takes effect 20 ms later, and only on a button that is visible then.
    void setBtnDisable(const int &index);
    void setBtnLeftMargin(const int &margin);

signals:
    void sig_close();
    void sig_min();
    void sig_max();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // Null for any other index than 0 to 2.
    QPushButton *button(int index) const;

    // The buttons and the layout are children of the strip, and Qt deletes them with it.
    QPushButton *m_closeBtn;
    QPushButton *m_minBtn;
    QPushButton *m_maxBtn;
    QHBoxLayout *m_layout;
};

} // namespace Updater

#endif // UPDATER_MAC_FUNCTIONBTN_H
