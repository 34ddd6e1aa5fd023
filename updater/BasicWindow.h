#ifndef UPDATER_BASICWINDOW_H
#define UPDATER_BASICWINDOW_H

#include <QDialog>
#include <QPoint>

namespace Updater {

// Base of the updater's dialogs: default font, style-sheet background, drag with the left
// button. Unlike the main program's window base it registers nothing and is not deleted on close.
class BasicWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BasicWindow(QWidget *parent = nullptr);

    void loadStyleSheet(const QString &name);
    void setSupportMoveWindow(bool support);
    void initBackGroundColor();

public slots:
    void onShowClose(bool checked = false);
    void onShowMin(bool checked = false);
    void onShowHide(bool checked = false);
    void onShowNormal(bool checked = false);
    void onShowQuit(bool checked = false);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_supportMove = true;
    bool m_dragging = false;
    QPoint m_lastMousePos;
};

} // namespace Updater

#endif // UPDATER_BASICWINDOW_H
