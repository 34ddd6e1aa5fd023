#ifndef CSPLITTER_H
#define CSPLITTER_H

#include <QSplitter>

// A splitter whose handles are fixed shadow strips.
class CSplitter : public QSplitter
{
    Q_OBJECT
public:
    CSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSplitterHandle *createHandle() override;
};

#endif // CSPLITTER_H
