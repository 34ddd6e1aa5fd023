#ifndef TRADEPRINTRUNDIALOG_H
#define TRADEPRINTRUNDIALOG_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/kit/TradeRunDialog.h"
#include "trade/kit/Ui_TradePrintChildWidget.h"
#include "trade/kit/Ui_TradePrintOrderTipsWindow.h"
#include "trade/kit/PrintRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class PrintViewUtils;
class QComboBox;
struct detailOrderInfo;
struct oneOrderInfo;

// What the two print orders dialogs ("打印运单" and "打印发货单", of regular and of LP
// merchants) share over the run-dialog frame: the print form with its sender, printer,
// template and offset choices and their saved defaults, the printable lines of an order, the
// question that pauses a run, and the event slices a run lets through.
class TradePrintRunDialog : public TradeRunDialog
{
    Q_OBJECT
public:
    ~TradePrintRunDialog() override;

    bool isWaybillMode() const { return m_printType == PrintWaybill; }
    bool isPrinting() const { return m_printing; }
    // The gap after each printed group; short in tests.
    static void setGroupGapMs(int ms);

    // Lines still to ship or shipped are printable.
    static bool isPrintableLine(const detailOrderInfo &line);
    // An order as both dialogs print it: its head and its printable lines.
    static DeliverCommonInfo_t recordOf(const oneOrderInfo &order);

public slots:
    virtual int onTradeOrderPrintIndex(int pageIndex) = 0;

protected:
    // "TradePrintOrderTipsWindowWaybill" prints waybills, any other name delivery lists.
    TradePrintRunDialog(const QString &windowName, QWidget *parent);

    // The print form in its container, filled from the senders and the saved defaults; with
    // templateAtItsIndex a stored template counts only where it was chosen.
    void addPrintForm(const QList<BusinessInfo_t> &senders, bool templateAtItsIndex);
    // The run's pause: true for "是", which cancels the rest (false too when the dialog went).
    bool askCancel();
    // Lets the event loop run for ms, in slices of at most 50 ms; false when the dialog went.
    bool runEvents(int ms);
    static int groupGapMs();
    static QString merchantName();
    static void fillCombo(QComboBox *box, const QStringList &items, bool tooltips);
    PrintViewUtils *printUtils() const { return m_printUtils.get(); }

    bool isRunning() const override { return m_printing; }
    // Saves the printer, the template and the offsets for the next dialog.
    void aboutToClose() override;

    Ui_TradePrintOrderTipsWindow m_frame;
    Ui_TradePrintChildWidget m_form;
    QWidget *m_childWidget = nullptr;
    QWidget *m_waybillCanvas = nullptr;
    QString m_windowName;
    PrintType_e m_printType = PrintDeliveryList;
    QList<BusinessInfo_t> m_senders;
    bool m_printing = false;
    bool m_paused = false;
    bool m_cancelled = false;

private:
    std::unique_ptr<PrintViewUtils> m_printUtils;
};

#endif // TRADEPRINTRUNDIALOG_H
