#ifndef TITLEOPWIDGET_H
#define TITLEOPWIDGET_H

#include <QWidget>

class QPushButton;

// The minimise, maximise/restore and close buttons of a frameless window's title bar.
class TitleOpWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleOpWidget(QWidget *parent = nullptr);

    // Bits: 1 "min_pb", 2 "max_pb", 4 "close_pb".
    void setOpBtn(const int &mask, bool hide);

signals:
    void closeOp();
    void minOp();
    void maxOp(bool is_max);

public slots:
    void on_close_pb_clicked();
    void on_min_pb_clicked();
    void on_max_pb_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMaxIcon(bool maximised);

    QPushButton *m_min = nullptr;
    QPushButton *m_max = nullptr;
    QPushButton *m_close = nullptr;
};

#endif // TITLEOPWIDGET_H
