/*
 * Declares a QWidget that keeps its caption, three icon pixmaps, three arrow pixmaps and its state
 * flags, and overrides the enter, leave, press, release and paint handlers instead of building on
 * QAbstractButton. Its clicked signal is therefore its own, with none of that class's keyboard or
 * checked behaviour.
 */
#ifndef TRADEMANAGERFUNCBUTTON_H
#define TRADEMANAGERFUNCBUTTON_H

#include <QPixmap>
#include <QWidget>

// A painted tool-bar button: icon, bold caption, optional drop-down arrow, hover background and a
// state for an open sub-menu.
class TradeManagerFuncButton : public QWidget
{
    Q_OBJECT
public:
    explicit TradeManagerFuncButton(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setPixmap(const QString &normal, const QString &hover, const QString &disabled);
    void setPixmapArrow(const QString &normal, const QString &hover, const QString &open);
    void setDrawRightIcon(bool draw);
    void subMenuIn(bool in);

signals:
    void moveIn();
    void moveOut();
    void clicked();

protected:
    // The QEvent parameter is the Qt 5 signature; Qt 6 passes a QEnterEvent here, and override
    // would then stop the build.
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_iconNormal;
    QPixmap m_iconHover;
    QPixmap m_iconDisabled;
    QPixmap m_arrowNormal;
    QPixmap m_arrowHover;
    QPixmap m_arrowOpen;
    QString m_text;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_subMenuOpen = false;
    bool m_drawRightIcon = false;
};

#endif // TRADEMANAGERFUNCBUTTON_H
