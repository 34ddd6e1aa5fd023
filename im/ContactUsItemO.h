#ifndef CONTACTUSITEMO_H
#define CONTACTUSITEMO_H

#include <QString>
#include <QWidget>

struct ContactUsInfo_t;

// The contact-us items of the merchants of type "O" (and "C", "LP").
class ContactUsItemO : public QWidget
{
    Q_OBJECT
public:
    explicit ContactUsItemO(QWidget *parent = nullptr);

    void initForm();
    QString customerUrl() const { return m_customerUrl; }

public slots:
    void onLinkClicked(QString link);

private:
    void onContactData(const ContactUsInfo_t &info);

    QString m_customerUrl;
};

#endif // CONTACTUSITEMO_H
