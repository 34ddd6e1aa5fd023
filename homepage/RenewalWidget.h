#ifndef RENEWALWIDGET_H
#define RENEWALWIDGET_H

#include <QWidget>

class QLabel;
class QPushButton;

// The renewal box of the home page: the reminder text and a button to the renewal page.
class RenewalWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RenewalWidget(QWidget *parent = nullptr);

    void setContent();
    QString buttonAddress() const { return m_address; }

private slots:
    void onButtonClicked();

private:
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
    QString m_address;
};

#endif // RENEWALWIDGET_H
