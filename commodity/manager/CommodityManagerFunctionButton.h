#ifndef COMMODITYMANAGERFUNCTIONBUTTON_H
#define COMMODITYMANAGERFUNCTIONBUTTON_H

#include <QPixmap>
#include <QString>
#include <QWidget>

// A painted tool-bar button: icon, caption, optional drop-down arrow and red "unread" dot. It
// only reports the mouse; its owner opens and closes menus.
class CommodityManagerFunctionButton : public QWidget
{
    Q_OBJECT
public:
    explicit CommodityManagerFunctionButton(QWidget *parent = nullptr);

    void setText(QString text);
    QString text() const { return m_text; }
    void setPixmap(QString normal, QString hover, QString disabled);
    void setPixmapArrow(QString normal, QString hover, QString open);
    void SetButtonType(int type) { m_type = type; }
    int buttonType() const { return m_type; }
    void isDrawRedCycle(bool draw);
    bool redCycle() const { return m_redCycle; }
    void updateUpArrow(bool open);
    bool upArrow() const { return m_open; }
    void setDrawGrey(bool grey) { m_hoverFill = grey; }
    bool isHovered() const { return m_hovered; }

    // Icon, caption and arrow x positions of the layout type.
    static void positions(int type, int *iconX, int *captionX, int *arrowX);

signals:
    void moveIn();
    void moveOut();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_normalIcon;
    QPixmap m_hoverIcon;
    QPixmap m_disabledIcon;
    QPixmap m_normalArrow;
    QPixmap m_hoverArrow;
    QPixmap m_openArrow;
    QString m_text;
    bool m_hovered = false;
    bool m_pressed = false;
    int m_type = -1;
    bool m_redCycle = false;
    bool m_open = false;
    bool m_hoverFill = true;
};

#endif // COMMODITYMANAGERFUNCTIONBUTTON_H
