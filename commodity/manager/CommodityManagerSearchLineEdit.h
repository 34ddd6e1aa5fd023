#ifndef COMMODITYMANAGERSEARCHLINEEDIT_H
#define COMMODITYMANAGERSEARCHLINEEDIT_H

#include "commodity/data/queryConditionStr.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// The keyword box above the commodity list; it shows the keyword of the list filter.
class CommodityManagerSearchLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CommodityManagerSearchLineEdit(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *button() const { return m_button; }

public slots:
    void onTextChanged(QString text);
    void onLineEditReturnPressed();
    void onConditionChanged(queryConditionStr conditional);
    void on_pushButton_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_lineEdit = nullptr;
    QPushButton *m_button = nullptr;
};

#endif // COMMODITYMANAGERSEARCHLINEEDIT_H
