/*
 * Turns the shared dialog's emitChange hook into a signal for the order tables; it carries no
 * data, so a receiver must fetch the columns itself.
 */
#ifndef TRADEMANAGERUSERDEFINELIST_H
#define TRADEMANAGERUSERDEFINELIST_H

#include "widgets/dialogs/UserDefineListDialog.h"

// The column chooser of the order tables.
class TradeManagerUserDefineList : public UserDefineListDialog
{
    Q_OBJECT
public:
    explicit TradeManagerUserDefineList(QWidget *parent = nullptr);

signals:
    void TradeheadDataChange();

protected:
    void emitChange() override { emit TradeheadDataChange(); }
};

#endif // TRADEMANAGERUSERDEFINELIST_H
