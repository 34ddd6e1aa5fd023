#ifndef CUSTOMINPUTWIDGET_H
#define CUSTOMINPUTWIDGET_H

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// An account input of the login family: the account icon, the field and an arrow button.
class CustomInputWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomInputWidget(QWidget *parent = nullptr);

    // The arrow is always shown; the login window keeps its own drop-down button.
    void setShowDropdownArrow(bool show);

private slots:
    void on_pushButton_clicked();

private:
    QLabel *label = nullptr;
    QLineEdit *lineEdit = nullptr;
    QPushButton *pushButton = nullptr;
};

#endif // CUSTOMINPUTWIDGET_H
