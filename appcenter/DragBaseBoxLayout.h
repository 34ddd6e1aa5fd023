#ifndef DRAGBASEBOXLAYOUT_H
#define DRAGBASEBOXLAYOUT_H

#include <QPointer>
#include <QWidget>

class QBoxLayout;

// A widget holding a row of widgets in a box layout, which the user reorders by dragging one
// of them. A placeholder of the dragged widget's size marks where it lands.
class DragBaseBoxLayout : public QWidget
{
    Q_OBJECT
public:
    explicit DragBaseBoxLayout(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    void deleteWidget(int index);
    int findPressedItem(const QPoint &point);
    int findNextPlace(const QPoint &point) const;
    int findNearestItem(const QPoint &point) const;
    static void setImageTransparency(QImage &image, int alpha);

    QBoxLayout *boxLayout() const;
    QWidget *placeholder() const { return m_placeholder; }
    QString mimeType() const { return m_mimeType; }

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Puts the dragged widget back at its old place unless a drop has placed it.
    void restoreDragged();

    QString m_mimeType;
    QPointer<QWidget> m_dragWidget;
    QPointer<QWidget> m_placeholder;
    int m_targetIndex = -1;
    int m_pressedIndex = -1;
    bool m_dragLeft = false;
    int m_pressOffsetX = 0;
};

#endif // DRAGBASEBOXLAYOUT_H
