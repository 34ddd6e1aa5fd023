#ifndef PRINTERACCESS_H
#define PRINTERACCESS_H

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;

// What the print system says of a queue before a job is sent to it.
struct PrintQueueState
{
    bool accepting = true; // false: a job sent now would be refused
    bool stopped = false; // the queue takes jobs but holds them until it is resumed
    QString message; // the print system's own words on the state, may be empty
};

// The printers of this machine: the CUPS queues through Qt PrintSupport and, when
// TORAVI_PRINT_DIR names a folder, the virtual printer "ToraviPDF", which writes every job as
// "<job number>-<job name>.pdf" into that folder. TORAVI_PRINT_FAIL_AFTER=N makes a job of the
// virtual printer go into the error state when it is asked for page N + 1.
class PrinterAccess
{
public:
    static QString virtualPrinterName();
    static QString virtualPrinterDir();

    // The queue names in the print system's order, the virtual printer last.
    static QStringList printerNames();

    // A printer set up for the named queue in the given resolution mode; null when the name
    // is empty or names no printer.
    static std::unique_ptr<QPrinter> createPrinter(const QString &name, QPrinter::PrinterMode mode);

    // Asked before a run: Qt's engine drops the submission's result, so a refusing queue would
    // otherwise look like a job printed.
    static PrintQueueState queueState(const QString &name);
    // Ends the job's painter (which hands the job to the print system) and keeps what the
    // print system answered; lastJobRefusal() then gives its reason, empty when it took the job.
    static void endJob(QPainter &painter, const QString &name);
    static QString lastJobRefusal();
    // The refusal of a queue that is gone (removed since the printers were listed).
    static QString missingQueueText(const QString &name);
    static void clearLastJob();

    // Stand-ins for the CUPS calls (tests); an empty member leaves that call to CUPS.
    struct CupsCalls
    {
        std::function<PrintQueueState(const QString &name)> queueState;
        // After a job's end: the reason it was refused, empty when it was taken.
        std::function<QString(const QString &name)> jobRefusal;
    };
    static void setCupsCalls(const CupsCalls &calls);
};

#endif // PRINTERACCESS_H
