#ifndef SHADOWWINDOW_H
#define SHADOWWINDOW_H

#include <QWidget>

class Rt9GridImage;

// A frameless, always-on-top translucent tool window painting a nine-grid shadow frame.
class ShadowWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ShadowWindow(QWidget *parent = nullptr);
    ~ShadowWindow() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Rt9GridImage *m_grid = nullptr;
};

#endif // SHADOWWINDOW_H
