#ifndef BASICWINDOW_H
#define BASICWINDOW_H

#include <QDialog>
#include <QPoint>
#include <QString>

// The dialog base of the workbench's own windows: registered by name with the window registry,
// deleted when closed, styled from the resources and movable by dragging any free spot.
class BasicWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BasicWindow(const QString &windowName, QWidget *parent = nullptr);
    ~BasicWindow() override;

    // Appends ":/Resource/QSS/<name>.css" to the window's style sheet.
    void loadStyleSheet(const QString &name);
    void setSupportMoveWindow(bool support);
    void initBackGroundColor();
    // A frameless translucent window paints its own white body and shadow under its style
    // sheet; with nothing painted it shows black without a compositor.
    void setShadowFramePainted(bool painted);

public slots:
    void onShowClose();
    void onShowMin();
    void onShowHide();
    void onShowNormal();
    void onShowQuit();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_windowName;
    bool m_supportMove = true;
    bool m_shadowFrame = false;
    bool m_pressed = false;
    QPoint m_lastMousePos;
};

#endif // BASICWINDOW_H
