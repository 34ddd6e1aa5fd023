#include "PrinterAccess.h"

#include <QDir>
#include <QPainter>
#include <QPrinterInfo>

#include <QRegularExpression>
#include <cups/cups.h>
// qprint_p.h pulls in the CUPS headers for types the PDF engine does not use.
#define QPRINT_P_H
#include <QtPrintSupport/private/qprintengine_pdf_p.h>

namespace {

PrinterAccess::CupsCalls s_cupsCalls;
QString s_lastJobRefusal;

// The name alone is not enough: with no folder set, a queue of that name is handled like any CUPS
// queue.
bool isVirtual(const QString &name)
{
    return name == PrinterAccess::virtualPrinterName()
        && !PrinterAccess::virtualPrinterDir().isEmpty();
}

// The queue's own attributes over IPP: the destination list that cupsGetNamedDest() gives
// carries no state message, which is where a stopped or refusing queue says why.
PrintQueueState cupsQueueState(const QString &name)
{
    PrintQueueState state;
    char uri[HTTP_MAX_URI];
    // The coding flag percent-encodes the queue name, so a blank in it still gives a valid URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL,
                     uri,
                     sizeof uri,
                     "ipp",
                     nullptr,
                     "localhost",
                     ippPort(),
                     "/printers/%s",
                     name.toUtf8().constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-is-accepting-jobs",
                                         "printer-state",
                                         "printer-state-message",
                                         "printer-state-reasons"};
    ippAddStrings(request,
                  IPP_TAG_OPERATION,
                  IPP_TAG_KEYWORD,
                  "requested-attributes",
                  int(sizeof wanted / sizeof *wanted),
                  nullptr,
                  wanted);
    // cupsDoRequest() frees the request itself, which leaves only the response to delete. The
    // status is read at once, before another CUPS call can replace it.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const ipp_status_t status = cupsLastError();
    // Statuses up to this one are successes, some with attributes ignored or in conflict. No
    // response at all also counts as not accepting, so an unreachable scheduler holds a job back
    // too.
    if (!response || status > IPP_STATUS_OK_CONFLICTING) {
        ippDelete(response);
        state.accepting = false;
        state.message = status == IPP_STATUS_ERROR_NOT_FOUND
            ? PrinterAccess::missingQueueText(name)
            : QString::fromUtf8(cupsLastErrorString());
        return state;
    }
    // Each is reported only by a scheduler that knows it; missing means the usual state.
    if (ipp_attribute_t *accepting
        = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        state.accepting = ippGetBoolean(accepting, 0) != 0;
    if (ipp_attribute_t *printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
        state.stopped = ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *message
        = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        state.message = QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed();
    if (state.message.isEmpty()) {
        // Without the scheduler's words, its reasons tell what holds the queue.
        QStringList reasons;
        ipp_attribute_t *found
            = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD);
        for (int i = 0; found && i < ippGetCount(found); ++i) {
            const QString reason = QString::fromUtf8(ippGetString(found, i, nullptr));
            // "none" is the absence of a reason and "paused" only repeats the stopped state, so
            // "paused" with "media-empty" leaves the message "media-empty".
            if (reason != QLatin1String("none") && reason != QLatin1String("paused"))
                reasons << reason;
        }
        state.message = reasons.join(QStringLiteral(", "));
    }
    ippDelete(response);
    return state;
}

// cupsLastError() keeps only the latest status, so this must run straight after the submission,
// with no other CUPS request between. An empty result means the job was taken.
QString cupsJobRefusal()
{
    if (cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE)
        return QString();
    QString reason = QString::fromLocal8Bit(cupsLastErrorString());
    if (reason.isEmpty())
        reason = QString::fromLatin1(ippErrorString(cupsLastError()));
    return reason;
}

// The PDF engine of the virtual printer: names the file when the job begins and can be told
// to fail after a number of pages.
class VirtualPdfEngine : public QPdfPrintEngine
{
public:
    // failAfter is the number of pages that succeed before the error; a negative value sets no
    // limit.
    VirtualPdfEngine(QPrinter::PrinterMode mode, int failAfter)
        : QPdfPrintEngine(mode)
        , m_failAfter(failAfter)
    { }

    bool begin(QPaintDevice *device) override
    {
        // The first page starts with the job itself; newPage() is called only for those after it.
        m_pages = 1;
        // The name must be set before the base class begins, since that opens the output file.
        QPdfPrintEngine::setProperty(PPK_OutputFileName, nextFileName());
        if (m_failAfter == 0) {
            state = QPrinter::Error;
            return false;
        }
        return QPdfPrintEngine::begin(device);
    }

    bool newPage() override
    {
        if (state == QPrinter::Error)
            return false;
        // With a limit of 2, the first newPage() sees 1 and raises the count to 2; the second sees
        // 2 >= 2 and fails, so page 3 never starts.
        if (m_failAfter >= 0 && m_pages >= m_failAfter) {
            state = QPrinter::Error;
            return false;
        }
        ++m_pages;
        return QPdfPrintEngine::newPage();
    }

    bool abort() override
    {
        if (state != QPrinter::Active)
            return false;
        QPdfPrintEngine::end();
        // Set after end(), so the job is left as aborted whatever state end() sets.
        state = QPrinter::Aborted;
        return true;
    }

private:
    QString nextFileName() const
    {
        const QDir dir(PrinterAccess::virtualPrinterDir());
        // Job numbers go on from the highest in the folder, so no job overwrites another.
        int job = 0;
        // With 3-a.pdf and 12-b.pdf in the folder, the next file starts with "13-". Names without
        // leading digits and a dash are ignored, and an empty folder starts at 1.
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            const auto match = numbered.match(name);
            if (match.hasMatch())
                job = qMax(job, match.captured(1).toInt());
        }
        QString docName = QPdfPrintEngine::property(PPK_DocumentName).toString();
        // Slashes and dots become underscores too, so a job name cannot add a path part. The
        // Unicode option keeps Chinese characters: "报告 1/2" becomes "报告_1_2".
        docName.replace(QRegularExpression(QStringLiteral("[^\\w\\-]"),
                                           QRegularExpression::UseUnicodePropertiesOption),
                        QStringLiteral("_"));
        if (docName.isEmpty())
            docName = QStringLiteral("ToraviAssist");
        return dir.filePath(QStringLiteral("%1-%2.pdf").arg(job + 1).arg(docName));
    }

    int m_failAfter;
    int m_pages = 0;
};

class VirtualPrinter : public QPrinter
{
public:
    VirtualPrinter(QPrinter::PrinterMode mode, int failAfter)
        : QPrinter(mode)
        , m_engine(mode, failAfter)
    {
        // Choosing the PDF format installs Qt's own engine, so setEngines() has to come after it
        // to put ours in place for both printing and painting.
        setOutputFormat(QPrinter::PdfFormat);
        setEngines(&m_engine, &m_engine);
    }

private:
    VirtualPdfEngine m_engine;
};

// An unset, non-numeric or negative value gives -1, no limit. Zero is valid and makes begin()
// itself fail.
int failAfterPages()
{
    bool ok = false;
    const int pages = qEnvironmentVariableIntValue("TORAVI_PRINT_FAIL_AFTER", &ok);
    return ok && pages >= 0 ? pages : -1;
}

} // namespace

QString PrinterAccess::virtualPrinterName()
{
    return QStringLiteral("ToraviPDF");
}

QString PrinterAccess::virtualPrinterDir()
{
    return qEnvironmentVariable("TORAVI_PRINT_DIR");
}

QStringList PrinterAccess::printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    if (!virtualPrinterDir().isEmpty() && !names.contains(virtualPrinterName()))
        names.append(virtualPrinterName());
    return names;
}

std::unique_ptr<QPrinter> PrinterAccess::createPrinter(const QString &name,
                                                       QPrinter::PrinterMode mode)
{
    if (name.isEmpty())
        return nullptr;
    // Tested before the system's queues, so the virtual printer wins over a real queue of the same
    // name.
    if (name == virtualPrinterName() && !virtualPrinterDir().isEmpty()) {
        QDir().mkpath(virtualPrinterDir());
        // No queue of that name exists, so the printer name stays unset: naming one would
        // switch the printer to a native engine.
        return std::make_unique<VirtualPrinter>(mode, failAfterPages());
    }
    // Catches a queue removed since the names were listed.
    if (QPrinterInfo::printerInfo(name).isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(mode);
    printer->setPrinterName(name);
    return printer;
}

PrintQueueState PrinterAccess::queueState(const QString &name)
{
    if (s_cupsCalls.queueState)
        return s_cupsCalls.queueState(name);
    if (isVirtual(name))
        return PrintQueueState();
    return cupsQueueState(name);
}

void PrinterAccess::endJob(QPainter &painter, const QString &name)
{
    // The painter must end first: that submits the job, and the status read below belongs to that
    // submission.
    if (painter.isActive())
        painter.end();
    if (s_cupsCalls.jobRefusal)
        s_lastJobRefusal = s_cupsCalls.jobRefusal(name);
    else
        s_lastJobRefusal = isVirtual(name) ? QString() : cupsJobRefusal();
}

QString PrinterAccess::missingQueueText(const QString &name)
{
    return QStringLiteral("找不到打印机“%1”，可能已被删除").arg(name);
}

QString PrinterAccess::lastJobRefusal()
{
    return s_lastJobRefusal;
}

void PrinterAccess::clearLastJob()
{
    // Without this, a run that stops before endJob() would still show the refusal of an earlier
    // job.
    s_lastJobRefusal.clear();
}

void PrinterAccess::setCupsCalls(const CupsCalls &calls)
{
    s_cupsCalls = calls;
}
