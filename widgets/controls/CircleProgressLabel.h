#ifndef CIRCLEPROGRESSLABEL_H
#define CIRCLEPROGRESSLABEL_H

#include <QLabel>

class QMovie;

// A label playing a small progress animation between start and stop.
class CircleProgressLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CircleProgressLabel(QWidget *parent = nullptr);

    void startProgress();
    void stopProgress();

private:
    QMovie *m_movie = nullptr;
};

#endif // CIRCLEPROGRESSLABEL_H
