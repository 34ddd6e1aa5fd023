#ifndef HOMEPAGELINK_H
#define HOMEPAGELINK_H

#include <QObject>

// What the main window tells the home page.
class homepageLink : public QObject
{
    Q_OBJECT
public:
    explicit homepageLink(QObject *parent = nullptr);

signals:
    void signalRefreshPage();
};

#endif // HOMEPAGELINK_H
