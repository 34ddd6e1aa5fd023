/*
 * Gives the LP print tests their account, their dialog and short ways to read and operate it.
 * useLpAccount must run first, since the dialog relies on the login, the merge rules and the
 * standard orders it puts in place. After openDialog the other helpers find the table, buttons and
 * labels inside the dialog on every call and keep no state of their own.
 */
#include "LpPrintFixture.h"

#include "ApiServerFixture.h"
#include "LpLoginFixture.h"
#include "OrderFixture.h"
#include "app/CommonData.h"
#include "app/ControlManagerClass.h"
#include "tests/support/TestSupport.h"
#include "trade/data/TradeMergeRules.h"
#include "trade/data/tranQueryCondition.h"
#include "trade/lp/LpTradePrintOrderTipsWindow.h"
#include "trade/lp/LpTradeTableView.h"
#include "widgets/QCusToolTip.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace LpPrintFixture {

void useLpAccount()
{
    QVERIFY(LpLoginFixture::logInAsLpMerchant());
    // The rules object is shared by the whole process, so a test class that runs later finds the
    // map filled and skips the query.
    if (TradeMergeRules::getInstance()->getTradeMergeRulesMap().isEmpty()) {
        // The spy has to exist before the query is sent, or a quick answer would pass unseen and
        // the wait would run out.
        QSignalSpy rules(ControlManagerClass::getInstance(),
                         &ControlManagerClass::signalTradeOrderRuleChanged);
        TradeMergeRules::getInstance()->queryMergeShipment();
        QVERIFY(rules.wait(5000));
    }
    OrderFixture::useStandard();
}

// The dialog has no parent, so it belongs to the caller until it is closed. If the orders do not
// load in time a warning is logged and the dialog is returned all the same, which leaves the
// failure to the caller's checks.
LpTradePrintOrderTipsWindow *openDialog(bool waybill,
                                        const QStringList &codes,
                                        const QList<BusinessInfo_t> &senders,
                                        const tranQueryCondition &condition)
{
    auto *dialog = new LpTradePrintOrderTipsWindow(
        waybill ? QStringLiteral("TradePrintOrderTipsWindowWaybill")
                : QStringLiteral("TradePrintOrderTipsWindowDispatch"));
    bool selectAll = false;
    QStringList checked = codes;
    dialog->setupUi(selectAll, checked, condition, senders);
    dialog->show();
    // The orders come in from the event loop, page by page.
    if (!TestSupport::waitUntil([dialog] { return !dialog->isLoading(); }))
        qWarning("the print dialog did not load its orders");
    return dialog;
}

QAbstractItemModel *tableModel(QWidget *dialog)
{
    return dialog->findChild<LpTradeTableView *>()->model();
}

QStringList column(QWidget *dialog, int col, int rows)
{
    QAbstractItemModel *model = tableModel(dialog);
    QStringList values;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, col);
        // The delegate draws codes and line titles; their texts are the tool tips.
        values.append(col == 1 || col == 2 ? index.data(Qt::ToolTipRole).toString()
                                           : index.data().toString());
    }
    return values;
}

// Column 6 holds the outcome of printing, empty for a row no run has touched.
QStringList results(QWidget *dialog, int rows)
{
    return column(dialog, 6, rows);
}

void clickBox(QWidget *dialog, int row, int col)
{
    auto *view = dialog->findChild<LpTradeTableView *>();
    // The rectangle is in viewport coordinates, which is why the click below goes to the viewport
    // and not to the view.
    const QRect cell = view->visualRect(view->model()->index(row, col));
    // The box is painted by the delegate and is no widget of its own, so it is hit by its offset
    // from the cell's corner.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(17, 20));
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

void choosePrinter(QWidget *dialog, const QString &name)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("printBox"));
    // An unknown name gives index -1, which leaves the box without a selection.
    box->setCurrentIndex(box->findText(name));
}

QString progress(QWidget *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("progresstext"))->text();
}

QString toastText()
{
    QCusToolTip *tip = QCusToolTip::getInstance();
    auto *label = tip->findChild<QLabel *>(QStringLiteral("msgLabel"));
    // A hidden tip may still hold its last text, so visibility decides: an empty result means
    // nothing is shown.
    return tip->isVisible() && label ? label->text() : QString();
}

} // namespace LpPrintFixture
