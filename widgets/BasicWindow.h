#ifndef BASICWINDOW_H
#define BASICWINDOW_H

#include <QDialog>
#include <QPoint>
#include <QPointer>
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
    // Return and Enter that reach the window from one of its fields, lists or tables press no
    // default button: a dialog that changes many records saves only through its own button
    // (a focused button still takes its Return).
    void setReturnPressesNoDefault(bool on);

    // Runs a window that deletes itself on close as a modal loop, keeping it until its answer
    // has been read: read(window, result) runs once exec() has returned, then the window is
    // deleted. Gives exec()'s result, or whenGone (read not called) when the window was
    // deleted during its own loop.
    template<typename Window, typename Read>
    static int execAndRead(Window *window, int whenGone, Read read)
    {
        QPointer<Window> guard(window);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        const int result = window->exec();
        if (!guard)
            return whenGone;
        read(guard.data(), result);
        delete guard.data();
        return result;
    }
    template<typename Window> static int execAndRead(Window *window, int whenGone)
    {
        return execAndRead(window, whenGone, [](Window *, int) {});
    }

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_windowName;
    bool m_returnPressesNoDefault = false;
    bool m_supportMove = true;
    bool m_shadowFrame = false;
    bool m_pressed = false;
    QPoint m_lastMousePos;
};

#endif // BASICWINDOW_H
