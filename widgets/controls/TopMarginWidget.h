#ifndef TOPMARGINWIDGET_H
#define TOPMARGINWIDGET_H

#include <QColor>
#include <QWidget>

// The white rounded page panel between a top and a bottom margin, with optional shadow strips.
class TopMarginWidget : public QWidget
{
    Q_OBJECT
public:
    TopMarginWidget();
    explicit TopMarginWidget(QWidget *parent);

    void setTopMargin(int margin);
    void setBottomMargin(int margin);
    void setBrush(const QColor &color);
    void setTopShadowVisible(bool visible);
    void setBottomShadowVisible(bool visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_brush = Qt::white;
    bool m_topShadow = false;
    int m_topMargin = 15;
    bool m_bottomShadow = false;
    int m_bottomMargin = 0;
};

#endif // TOPMARGINWIDGET_H
