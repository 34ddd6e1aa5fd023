#ifndef QCUSTOMTREEWIDGET_H
#define QCUSTOMTREEWIDGET_H

#include <QTreeWidget>

// A tree that can show its scroll bars only while the mouse is over it.
class QCustomTreeWidget : public QTreeWidget
{
public:
    explicit QCustomTreeWidget(QWidget *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool autoHideScrollBar = false;
};

#endif // QCUSTOMTREEWIDGET_H
