#ifndef STOREINFOWIDGET_H
#define STOREINFOWIDGET_H

#include <QWidget>

class QLabel;
class Rt9GridImage;

// The shop rating card shown while the mouse rests on the shop's head button: the shop's name
// and its three satisfaction scores against its industry, from the shared shop-info replies.
class StoreInfoWidget : public QWidget
{
    Q_OBJECT
public:
    // parent: the head button the card is shown beside.
    explicit StoreInfoWidget(QWidget *parent = nullptr);
    ~StoreInfoWidget() override;

    void setCompareLabel(double value, QLabel *arrow, QLabel *text);

public slots:
    void parse(QByteArray array);
    void show();
    void moveToParent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Form;
    Form *ui;
    Rt9GridImage *m_grid;
};

#endif // STOREINFOWIDGET_H
