#ifndef CUSTOMDISPLAYWIDGET_H
#define CUSTOMDISPLAYWIDGET_H

#include <QWidget>

class QPushButton;

// One row of the remembered-accounts drop-down: the account and its delete button.
class CustomDisplayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomDisplayWidget(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setIconPath(const QString &path);
    void setLineShow(bool show);
    bool lineShown() const { return m_lineShow; }

signals:
    void deleteIterm(QString string);
    void selectedIterm(QString string);

private slots:
    void on_acc_pb_clicked();
    void on_delete_pb_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *delete_pb = nullptr;
    QPushButton *acc_pb = nullptr;
    bool m_lineShow = true;
};

#endif // CUSTOMDISPLAYWIDGET_H
