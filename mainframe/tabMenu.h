#ifndef TABMENU_H
#define TABMENU_H

#include "tabOpFlag.h"
#include "widgets/Rt9GridImage.h"

#include <QWidget>

class QPushButton;

// The tab context menu: refresh, copy address, close.
class tabMenu : public QWidget
{
    Q_OBJECT
public:
    explicit tabMenu(QWidget *parent = nullptr);

    // disable true, as the strip calls it: web tabs offer all three entries, the home tab
    // refresh and copy address, native pages only close.
    void disableBtn(int pageKind, bool disable);
    void disableCloseBtn(bool disable);
    void resetBtn();

    QPushButton *refreshButton() const { return m_refresh; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *closeButton() const { return m_close; }

signals:
    void menuOp(HomeFrameDataStr::tabOpFlag op);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    Rt9GridImage m_background;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // TABMENU_H
