#ifndef PRIVATEREMINDITEM_H
#define PRIVATEREMINDITEM_H

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

// One to-do of the reminder card.
struct PrivateCommission
{
    QString commissionName;
    QString commssionNum;
    QString commissionAddress;
    QString commissionType;
    QString commissionCode;
};

// One module of to-dos.
struct CommissionModule
{
    QString commissionModuleName;
    QVector<PrivateCommission> commissions;
};

// A to-do item: its count above a caption; a press opens its page.
class PrivateRemindItem : public QWidget
{
    Q_OBJECT
public:
    explicit PrivateRemindItem(QWidget *parent = nullptr);

    void setContent(const PrivateCommission &item);
    void clickReport();
    QString address() const { return m_address; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_num = nullptr;
    QPushButton *m_content = nullptr;
    QString m_address;
    QString m_code;
};

#endif // PRIVATEREMINDITEM_H
