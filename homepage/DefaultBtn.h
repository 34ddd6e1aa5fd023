#ifndef DEFAULTBTN_H
#define DEFAULTBTN_H

#include <QPushButton>

class CommonTipMenu;
class TipPopWidget;

// A restore button that asks first: hovering it opens the question below it.
class DefaultBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit DefaultBtn(QWidget *parent = nullptr);
    ~DefaultBtn() override;

    CommonTipMenu *menu() const { return m_menu; }

signals:
    void signalEnsureBtnClicked();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void closeMenu();

    CommonTipMenu *m_menu = nullptr;
};

#endif // DEFAULTBTN_H
