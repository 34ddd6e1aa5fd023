#ifndef TORAVIHINTDIALOG_H
#define TORAVIHINTDIALOG_H

#include "Rt9GridImage.h"

#include <QDialog>

// A notice that a module does not support the user's merchant type, with a link to the web
// version of the trade centre.
class ToraviHintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ToraviHintDialog(QWidget *parent = nullptr);

signals:
    void addPage(QString text, QString url);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void on_pushButton_min_clicked();
    void on_pushButton_close_clicked();
    void on_pushButton_link_clicked();

private:
    Rt9GridImage m_frame;
};

#endif // TORAVIHINTDIALOG_H
