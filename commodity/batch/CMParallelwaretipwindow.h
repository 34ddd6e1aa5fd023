#ifndef CMPARALLELWARETIPWINDOW_H
#define CMPARALLELWARETIPWINDOW_H

#include <QString>
#include <QWidget>

class QLabel;

// The white panel that the inventory dialog lays over its body while the warehouse type is not
// known, is being asked again, or belongs to a multi-warehouse shop.
class CMParallelwaretipwindow : public QWidget
{
    Q_OBJECT
public:
    explicit CMParallelwaretipwindow(QWidget *parent);

    void setProductCode(const QString &code) { m_productCode = code; }
    void setLoadFailedPage();
    void setLoadingPage();
    void setMutilPage();

signals:
    // The answer to the warehouse type asked again from the panel's link: 0 when it came.
    void wareTypeAnswered(int err_code);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onLinkClicked(const QString &link);

private:
    void initControl();

    QString m_productCode;
    QWidget *m_owner = nullptr;
    QLabel *contenLabel = nullptr;
};

#endif // CMPARALLELWARETIPWINDOW_H
