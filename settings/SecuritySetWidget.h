#ifndef SECURITYSETWIDGET_H
#define SECURITYSETWIDGET_H

#include <QWidget>

class QCheckBox;
class QPushButton;

// "安全设置": automatic login at the next start, and forgetting the saved password.
class SecuritySetWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SecuritySetWidget(QWidget *parent = nullptr);

private slots:
    void onAutologinBtnClicked(bool checked);
    void onClearBtnClicked();

private:
    QCheckBox *m_autoLogin = nullptr;
    QPushButton *m_clear = nullptr;
};

#endif // SECURITYSETWIDGET_H
