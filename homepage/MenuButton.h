#ifndef MENUBUTTON_H
#define MENUBUTTON_H

#include <QPixmap>
#include <QPushButton>
#include <QString>

class QLabel;
class QTimer;

// A first-level button of the home page's menu bar: its own text, a selected look with a notch
// towards the second-level panel, and with children an arrow that turns when it opens or closes.
class MenuButton : public QPushButton
{
    Q_OBJECT
public:
    MenuButton(const QString text, bool hasChildren, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    bool hasChildren() const { return m_hasChildren; }
    void setStyle(bool selected);

public slots:
    void onUncheckBtn();

signals:
    void signalBtnSelected(bool selected);
    // Answered over a direct connection: is the pointer inside the second-level panel?
    bool signalSecondmenuMouseIn();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onRotateTimeout();
    void onStyleTimeout();
    void onBtnClicked(bool checked);

private:
    void changeSelection(bool selected);

    QString m_text;
    bool m_hasChildren = false;
    bool m_selected = false;
    int m_angle = 0;
    int m_textWidth = 0;
    QLabel *m_arrow = nullptr;
    QPixmap m_down;
    QPixmap m_up;
    QPoint m_arrowCentre;
    QTimer *m_hoverTimer = nullptr;
    QTimer *m_rotateTimer = nullptr;
};

#endif // MENUBUTTON_H
