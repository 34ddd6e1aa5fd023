#ifndef LPPRINTFIXTURE_H
#define LPPRINTFIXTURE_H

#include "tests/trade/print/PrintFixture.h"
#include "trade/data/BusinessInfo_t.h"
#include "trade/data/tranQueryCondition.h"

#include <QList>
#include <QString>
#include <QStringList>

class LpTradePrintOrderTipsWindow;
class QAbstractItemModel;
class QPushButton;
class QWidget;

// The LP print dialog on the standard orders of the order fixture (a real trans.db), for the
// fake's LP merchant logged in for real, whose merge rules come from the fake marketplace:
// receiver address, name and mobile. O26, O28 and O29 share them; O27 differs in the mobile.
namespace LpPrintFixture {

void useLpAccount();
// The dialog as the function bar opens it, shown without its own loop.
LpTradePrintOrderTipsWindow *openDialog(bool waybill,
                                        const QStringList &codes,
                                        const QList<BusinessInfo_t> &senders
                                        = {PrintFixture::sender()},
                                        const tranQueryCondition &condition = {});
QAbstractItemModel *tableModel(QWidget *dialog);
// The first rows of a column as the table shows them.
QStringList column(QWidget *dialog, int column, int rows);
QStringList results(QWidget *dialog, int rows);
// Clicks the check box of a cell of the order-code (1) or title (2) column.
void clickBox(QWidget *dialog, int row, int column);
QPushButton *button(QWidget *dialog, const char *name);
void choosePrinter(QWidget *dialog, const QString &name);
QString progress(QWidget *dialog);
QString toastText();

} // namespace LpPrintFixture

#endif // LPPRINTFIXTURE_H
