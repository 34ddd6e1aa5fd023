#ifndef DIALOGTITLEBAR_H
#define DIALOGTITLEBAR_H

#include "TitleBarWidget.h"

#include <QPoint>

class QDialog;
class QLabel;
class QPushButton;

// The skinned title row of a frameless dialog: its title and a close button, and the place to
// drag it by. The dialog then reads the same with or without a window manager, and Escape
// closes it as the button does.
class DialogTitleBar : public TitleBarWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 36;

    // Makes dialog frameless with a white bordered body and puts this bar at its top.
    explicit DialogTitleBar(QDialog *dialog);

    QPushButton *closeButton() const { return m_close; }
    QLabel *titleLabel() const { return m_title; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QDialog *m_dialog = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QPoint m_grab;
    bool m_dragging = false;
};

#endif // DIALOGTITLEBAR_H
