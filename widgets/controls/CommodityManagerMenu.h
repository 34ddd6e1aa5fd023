#ifndef COMMODITYMANAGERMENU_H
#define COMMODITYMANAGERMENU_H

#include <QMenu>

class Rt9GridImage;

// A hover drop-down: a frameless tool window (no mouse grab, never closes itself) painted on a
// nine-grid picture. Its owner moves, shows and hides it.
class CommodityManagerMenu : public QMenu
{
    Q_OBJECT
public:
    CommodityManagerMenu();
    ~CommodityManagerMenu() override;

    void setNormal();
    void setUpArrow();
    void setUpWithChildMenu();
    void setDownArrow(bool bold);
    void setItemLeftPadding(int padding);
    void isDrawRedCycle(int row, bool draw);
    bool redCycle() const { return m_redCycle; }
    int redCycleRow() const { return m_redRow; }
    int styleKind() const { return m_kind; }
    void showAndRaise();
    bool mouseIsIn() const;

signals:
    void moveOut();

protected:
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Rt9GridImage *m_grid = nullptr;
    int m_kind = 1;
    bool m_redCycle = false;
    int m_redRow = 0;
};

#endif // COMMODITYMANAGERMENU_H
