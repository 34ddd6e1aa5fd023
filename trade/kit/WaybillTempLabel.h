/*
 * Declares a draggable caption box whose mouse and key input arrives through eventFilter; the
 * owner sets its look, text and size limits, and learns of a click on the close button from
 * hideLabel.
 */
#ifndef WAYBILLTEMPLABEL_H
#define WAYBILLTEMPLABEL_H

#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// One print item on the waybill canvas: moved by the mouse or the arrow keys, resized by its
// right and bottom edges, always inside its parent.
class WaybillTempLabel : public QWidget
{
    Q_OBJECT
public:
    explicit WaybillTempLabel(QWidget *parent = nullptr);
    ~WaybillTempLabel() override;

    void setNomalModel(const QString &text, int index);
    void setPreviewModel();
    void setBackgroudColor(const QString &colour);
    void setLabelText(const QString &text, bool wrap);
    void setLabelTextPix(int pixels);
    QString getLabelText() const;
    void setLabelFixedSize();
    void moveWidgetByKeyboard(int key);
    void moveWidget(const QPoint &position);
    int setCursorStyle(const QPoint &position);
    void resizeWidget(const QPoint &position);
    bool eventFilter(QObject *watched, QEvent *event) override;

    QLabel *textLabel() const { return m_label; }
    QFrame *frame() const { return m_frame; }
    QPushButton *closeButton() const { return m_closeButton; }

    // Lower limits in pixels for resizeWidget alone; the owner may raise them for one item.
    int minWidth = 80;
    int minHeight = 20;

signals:
    void hideLabel();

private slots:
    void on_closeButton_clicked();

private:
    QPoint clamped(const QPoint &topLeft) const;

    QFrame *m_frame = nullptr;
    QLabel *m_label = nullptr;
    QPushButton *m_closeButton = nullptr;
    // Global pointer position at the last drag step.
    QPoint m_lastPos;
    QPoint m_curPos;
    bool m_pressed = false;
    // Grab zone from setCursorStyle (0 to 3), refreshed while hovering and kept during a drag.
    int m_zone = 0;
    bool m_resizing = false;
    QPoint m_pressPos;
};

#endif // WAYBILLTEMPLABEL_H
