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
#include <QTimer>

#include <memory>

class PrintViewUtils;
class QComboBox;
struct detailOrderInfo;
struct oneOrderInfo;

// What the two print orders dialogs ("打印运单" and "打印发货单", of regular and of LP
// merchants) share over the run-dialog frame: the print form with its sender, printer,
// template and offset choices and their saved defaults, the printable lines of an order, the
// question that pauses a run, and the print run itself.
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

    // Prints the groups one by one, each group and each of its records a step of the event loop
    // (the next group after the gap), so that nothing of the dialog waits on the stack: a click,
    // the cancel question or a close is an ordinary event between two steps. Rows are counted
    // from rowBefore on across the groups. The whole run prints with the dialog's print utility
    // and moves the progress; a single page prints with a utility of its own and leaves the
    // progress alone. printRunEnded follows the last step.
    void startPrintRun(const QList<DeliverCommonInfoList_t> &groups, int rowBefore, bool single);
    // The run ends at its next step, leaving the rows after it as they are.
    void stopPrintRun() { m_run.stopped = true; }
    // A selected line's row gets the status the run gives it.
    virtual void markPrintRow(int row, const QString &status) = 0;
    virtual void printRunEnded(bool single) = 0;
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
    struct PrintRun
    {
        QList<DeliverCommonInfoList_t> groups;
        std::unique_ptr<PrintViewUtils> pageUtility; // a single page's own
        PrintViewUtils *utility = nullptr;
        int next = 0;        // the group printed or being marked
        int record = 0;      // its next record to mark
        bool started = false; // the group at next has been printed (or skipped)
        int row = -1;
        bool single = false;
        bool ok = false;
        bool stopped = false;
        QString failText; // a line not printed
        QString doneText; // a line handed to the queue
        QList<int> doneRows; // marked done; failed after all when the queue refuses the job
    };

    void printStep();
    void endPrintRun();
    static QString failedText(const QString &reason);

    std::unique_ptr<PrintViewUtils> m_printUtils;
    PrintRun m_run;
    QTimer m_stepTimer;
};

#endif // TRADEPRINTRUNDIALOG_H
