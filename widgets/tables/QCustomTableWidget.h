#ifndef QCUSTOMTABLEWIDGET_H
#define QCUSTOMTABLEWIDGET_H

#include <QTableWidget>

// A table that drops its selection when it loses focus and can show its scroll bars only
// while the mouse is over it.
class QCustomTableWidget : public QTableWidget
{
public:
    explicit QCustomTableWidget(QWidget *parent = nullptr);
    QCustomTableWidget(int rows, int columns, QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool autoHideScrollBar = false;
};

#endif // QCUSTOMTABLEWIDGET_H
