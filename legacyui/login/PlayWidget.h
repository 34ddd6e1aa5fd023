#ifndef PLAYWIDGET_H
#define PLAYWIDGET_H

#include <QPoint>
#include <QWidget>

class QLabel;
class QMovie;
class QPushButton;

// A stand-alone window that asks the merchant to wait while the login runs: logo, waiting
// animation, a cancel button and its own minimise and close buttons. It is dragged by any
// button and reports every move.
class PlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayWidget(QWidget *parent = nullptr);

    QMovie *movie() const { return m_movie; }

public slots:
    void initWaiting();
    void newPos(QPoint pos);
    void on_pushButton_clicked();

signals:
    void closePlay();
    void minPlay();
    void cancelLog();
    void updatePos(QPoint new_pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildForm();

    QPoint m_windowPos;
    QPoint m_mousePos;
    QMovie *m_movie = nullptr;

    QWidget *log_title = nullptr;
    QPushButton *log_min = nullptr;
    QPushButton *log_close = nullptr;
    QLabel *water_lbl = nullptr;
    QWidget *head_widget = nullptr;
    QLabel *label = nullptr;
    QPushButton *pushButton = nullptr;
};

#endif // PLAYWIDGET_H
