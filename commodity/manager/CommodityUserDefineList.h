/*
 * Gives the general column dialog a signal of its own for the commodity table, sent when the base
 * class calls emitChange.
 */
#ifndef COMMODITYUSERDEFINELIST_H
#define COMMODITYUSERDEFINELIST_H

#include "widgets/dialogs/UserDefineListDialog.h"

// The column chooser of the commodity table.
class CommodityUserDefineList : public UserDefineListDialog
{
    Q_OBJECT
public:
    explicit CommodityUserDefineList(QWidget *parent = nullptr);

signals:
    void headDataChange();

protected:
    void emitChange() override { emit headDataChange(); }
};

#endif // COMMODITYUSERDEFINELIST_H
