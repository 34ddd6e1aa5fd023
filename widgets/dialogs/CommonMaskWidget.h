#ifndef COMMONMASKWIDGET_H
#define COMMONMASKWIDGET_H

#include <QWidget>

class QVBoxLayout;

// A transparent overlay that a page lays over (part of) itself while something else is in front;
// its owner places it by the four margins and may style it to dim the page.
class CommonMaskWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CommonMaskWidget(QWidget *parent = nullptr);

    void showMaskWidget();
    void setMargin(int left, int top, int right, int bottom);
    void getMargin(int &left, int &top, int &right, int &bottom) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

#endif // COMMONMASKWIDGET_H
