#ifndef CONTACTUSWIDGET_H
#define CONTACTUSWIDGET_H

#include <QWidget>

class QLabel;
struct ContactUsInfo_t;

// The contact-us card of the home page: the shop's service groups and the service page.
class ContactUsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsWidget(QWidget *parent = nullptr);

private slots:
    void onContactUsInfoData(ContactUsInfo_t info);

private:
    QLabel *m_sprill = nullptr;
    QLabel *m_qq = nullptr;
};

#endif // CONTACTUSWIDGET_H
