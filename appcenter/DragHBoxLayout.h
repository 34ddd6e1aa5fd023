/*
 * Declares a drop target for drag and drop: it overrides the enter, move, leave and drop handlers,
 * and its signal without arguments tells listeners that the layout changed, not what changed.
 */
#ifndef DRAGHBOXLAYOUT_H
#define DRAGHBOXLAYOUT_H

#include "DragBaseBoxLayout.h"

// The horizontal drag row of the app center's shortcut apps.
class DragHBoxLayout : public DragBaseBoxLayout
{
    Q_OBJECT
public:
    explicit DragHBoxLayout(QWidget *parent = nullptr);

    void highlightWidget(const QPoint &point, bool nextPlace);

signals:
    void signalLayoutChanged();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

#endif // DRAGHBOXLAYOUT_H
