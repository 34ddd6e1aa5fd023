#ifndef PRINTERACCESS_H
#define PRINTERACCESS_H

#include <QPrinter>
#include <QString>
#include <QStringList>

#include <memory>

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
};

#endif // PRINTERACCESS_H
