/*
 * Declares a delegate that paints one link per cell and reports a click on it by row. The mouse
 * position and state are kept once per delegate, not per cell; paint finds the cell concerned by
 * testing the position against its link rectangle.
 */
#ifndef DOWNLOADFILEDELEGATE_H
#define DOWNLOADFILEDELEGATE_H

#include <QPoint>
#include <QString>
#include <QStyledItemDelegate>

class QPushButton;
class QWidget;

// The operation column of the import history: the link "点击下载", live when the import has a
// result file.
class downloadFileDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit downloadFileDelegate(QWidget *parent = nullptr);
    ~downloadFileDelegate() override;

    void setText(const QString &text) { m_text = text; }
    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    static QRect linkRect(const QRect &cell);

signals:
    void open(int row);

private:
    QWidget *m_parent = nullptr;
    QPoint m_mouse;
    QPushButton *m_button = nullptr;
    // 1 while pressed, 0 while hovering, -1 otherwise.
    int m_state = -1;
    QString m_text;
};

#endif // DOWNLOADFILEDELEGATE_H
