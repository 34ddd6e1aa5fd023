#ifndef SKINMANAGEWINDOW_H
#define SKINMANAGEWINDOW_H

#include <QWidget>

// The skin chooser. So far only the window itself: it is deleted when closed and says so.
class skinManageWindow : public QWidget
{
    Q_OBJECT
public:
    explicit skinManageWindow(QWidget *parent = nullptr);

signals:
    void closeWindow();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif // SKINMANAGEWINDOW_H
