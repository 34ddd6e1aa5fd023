#ifndef COMMISSIONVIEW_H
#define COMMISSIONVIEW_H

#include <QWidget>

class QLabel;

// A one-line figure: a title and a number highlighted unless it is "0"; a click reports both.
class CommissionView : public QWidget
{
    Q_OBJECT
public:
    explicit CommissionView(QWidget *parent = nullptr);
    ~CommissionView() override;

    void setTitle(const QString &title);
    void setNum(const QString &num);
    void setTitleNum(const QString &title, const QString &num);
    void showurl();
    QString nameText() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void openurl(QString title, QString url);

public slots:
    void set_Num(QString title, QString num);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_name = nullptr;
    QLabel *m_num = nullptr;
    QString m_url;
    bool m_hover = false;
};

#endif // COMMISSIONVIEW_H
