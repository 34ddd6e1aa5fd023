#ifndef NOTIFICATIONPOPUP_H
#define NOTIFICATIONPOPUP_H

#include <QString>
#include <QWidget>

class QMouseEvent;

// The program's own notice at the corner of the screen, for a desktop whose notification
// service cannot be reached and that has no tray: the title, the text, "查看详情" and "关闭".
// A click on the text counts as the body clicked.
class NotificationPopup : public QWidget
{
    Q_OBJECT
public:
    NotificationPopup(const QString &title, const QString &body);

    void showAtCorner();

signals:
    // "view", "close" or "default", as the service would name them.
    void actionChosen(const QString &action);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

#endif // NOTIFICATIONPOPUP_H
