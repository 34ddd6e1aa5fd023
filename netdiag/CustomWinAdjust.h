#ifndef CUSTOMWINADJUST_H
#define CUSTOMWINADJUST_H

#include <QMap>
#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

// The geometry one widget gets on one page.
struct WinAdjStr
{
    QSize size;
    QPoint pos;
    bool visible = false;
};

// Applies a stored size, position and visibility to a set of widgets per page, so a window
// can switch between fixed arrangements without layouts. The widgets are not owned.
class CustomWinAdjust : public QObject
{
    Q_OBJECT
public:
    explicit CustomWinAdjust(QObject *parent = nullptr);

    // A page is registered once: a second registration returns -1 and changes nothing.
    int setBasicData(int page, const QMap<QWidget *, WinAdjStr> &entries);

public slots:
    void adjustParas(int main_status);
    void refreshPos(QWidget *w, QPoint new_pos);

private:
    QMap<int, QMap<QWidget *, WinAdjStr>> m_pages;
};

#endif // CUSTOMWINADJUST_H
