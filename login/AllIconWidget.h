#ifndef ALLICONWIDGET_H
#define ALLICONWIDGET_H

#include "account_data.h"

#include <QVector>
#include <QWidget>

class QGridLayout;

// The grid of saved accounts: one round cell per account, the add-an-account cell and blank
// cells, two rows of three.
class AllIconWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AllIconWidget(QWidget *parent = nullptr);

    QGridLayout *grid() const { return m_grid; }

public slots:
    void upDateAllIconDate();
    void on_close_Round_Icon(QString account);

private:
    void updateWidget_WithData();
    void updateWidget_NoData();
    void addAccountCell(int row, int column);
    void addBlankCell(int row, int column);

    QVector<account_data> m_accounts;
    QGridLayout *m_grid = nullptr;
};

#endif // ALLICONWIDGET_H
