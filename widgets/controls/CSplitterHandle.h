#ifndef CSPLITTERHANDLE_H
#define CSPLITTERHANDLE_H

#include <QSplitterHandle>

// A splitter handle that draws a thin shadow strip and cannot be dragged.
class CSplitterHandle : public QSplitterHandle
{
    Q_OBJECT
public:
    CSplitterHandle(Qt::Orientation orientation, QSplitter *parent);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#endif // CSPLITTERHANDLE_H
