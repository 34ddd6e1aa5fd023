#ifndef CONTACTUSITEMP_H
#define CONTACTUSITEMP_H

#include <QString>
#include <QWidget>

struct ContactUsInfo_t;

// The contact-us items of the merchants of type "P".
class ContactUsItemP : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsItemP(QWidget *parent = nullptr);

    void initForm();
    QString customerUrl() const { return m_customerUrl; }

public slots:
    void onLinkClicked(QString link);

private:
    void onContactData(const ContactUsInfo_t &info);

    QString m_customerUrl;
};

#endif // CONTACTUSITEMP_H
