#ifndef PRIVATEREMINDWIDGET_H
#define PRIVATEREMINDWIDGET_H

#include "PrivateRemindItem.h"

#include <QVector>
#include <QWidget>

class QGridLayout;
class QLabel;

// A module box of the reminder card: its name over a grid of to-dos, four to a row.
class PrivateRemindWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PrivateRemindWidget(QWidget *parent = nullptr);

    void setModuleContent(const CommissionModule &module);
    void refreshContent(const CommissionModule &module);
    void resizeWidget(int width);
    void setBoxWidth(int width);
    const QVector<PrivateRemindItem *> &items() const { return m_items; }

private:
    void addItem(const PrivateCommission &item);

    QLabel *m_name = nullptr;
    QGridLayout *m_grid = nullptr;
    QVector<PrivateRemindItem *> m_items;
};

#endif // PRIVATEREMINDWIDGET_H
