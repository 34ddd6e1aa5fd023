#ifndef HOMEPAGEMASKWIDGET_H
#define HOMEPAGEMASKWIDGET_H

#include <QWidget>

// The translucent layer the home page puts under its pop-ups; a click on it is reported so
// that the pop-up above can close.
class homepageMaskWidget : public QWidget
{
    Q_OBJECT
public:
    static homepageMaskWidget *getInstance();
    static void destroy();

    // 0 covers the whole parent, 1 the parent below its menu bar (70 px); others leave it.
    void setMaskType(int type);
    int maskType() const { return m_type; }
    void resizeWidget();

signals:
    void signalMousePressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    homepageMaskWidget();

    int m_type = 0;
};

#endif // HOMEPAGEMASKWIDGET_H
