#ifndef QUERYLABELTIP_H
#define QUERYLABELTIP_H

#include <QWidget>

class DownArrorwTip;

// A 16 x 16 question mark that shows its explanation in a pop-up while hovered.
class QueryLabelTip : public QWidget
{
    Q_OBJECT
public:
    enum Direction_e { Up = 0, Down = 1 };

    explicit QueryLabelTip(QWidget *parent = nullptr);
    ~QueryLabelTip() override;

    void setIcon(const QString &path);
    void setDirection(Direction_e direction);
    // Only the first text counts.
    void setTip(const QString &text);
    DownArrorwTip *tipMenu() const { return m_menu; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DownArrorwTip *m_menu = nullptr;
    Direction_e m_direction = Up;
};

#endif // QUERYLABELTIP_H
