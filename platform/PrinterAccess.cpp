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

bool isVirtual(const QString &name)
{
    return name == PrinterAccess::virtualPrinterName()
        && !PrinterAccess::virtualPrinterDir().isEmpty();
}

PrintQueueState cupsQueueState(const QString &name)
{
    PrintQueueState state;
    const QByteArray queue = name.toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest) {
        state.accepting = false;
        state.message = QString::fromLocal8Bit(cupsLastErrorString());
        return state;
    }
    const auto option = [dest](const char *key) {
        return QString::fromUtf8(cupsGetOption(key, dest->num_options, dest->options));
    };
    // Both are reported only by a scheduler that knows them; missing means the usual state.
    state.accepting = option("printer-is-accepting-jobs") != QLatin1String("false");
    state.stopped = option("printer-state") == QLatin1String("5");
    state.message = option("printer-state-message");
    cupsFreeDests(1, dest);
    return state;
}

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
    VirtualPdfEngine(QPrinter::PrinterMode mode, int failAfter)
        : QPdfPrintEngine(mode)
        , m_failAfter(failAfter)
    { }

    bool begin(QPaintDevice *device) override
    {
        m_pages = 1;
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
        state = QPrinter::Aborted;
        return true;
    }

private:
    QString nextFileName() const
    {
        const QDir dir(PrinterAccess::virtualPrinterDir());
        // Job numbers go on from the highest in the folder, so no job overwrites another.
        int job = 0;
        static const QRegularExpression numbered(QStringLiteral("^(\\d+)-"));
        for (const QString &name : dir.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            const auto match = numbered.match(name);
            if (match.hasMatch())
                job = qMax(job, match.captured(1).toInt());
        }
        QString docName = QPdfPrintEngine::property(PPK_DocumentName).toString();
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
        setOutputFormat(QPrinter::PdfFormat);
        setEngines(&m_engine, &m_engine);
    }

private:
    VirtualPdfEngine m_engine;
};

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
    if (name == virtualPrinterName() && !virtualPrinterDir().isEmpty()) {
        QDir().mkpath(virtualPrinterDir());
        // No queue of that name exists, so the printer name stays unset: naming one would
        // switch the printer to a native engine.
        return std::make_unique<VirtualPrinter>(mode, failAfterPages());
    }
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
    // A name that is no queue fails where the printer is made, as before.
    if (isVirtual(name) || QPrinterInfo::printerInfo(name).isNull())
        return PrintQueueState();
    return cupsQueueState(name);
}

void PrinterAccess::endJob(QPainter &painter, const QString &name)
{
    if (painter.isActive())
        painter.end();
    if (s_cupsCalls.jobRefusal)
        s_lastJobRefusal = s_cupsCalls.jobRefusal(name);
    else
        s_lastJobRefusal = isVirtual(name) ? QString() : cupsJobRefusal();
}

QString PrinterAccess::lastJobRefusal()
{
    return s_lastJobRefusal;
}

void PrinterAccess::clearLastJob()
{
    s_lastJobRefusal.clear();
}

void PrinterAccess::setCupsCalls(const CupsCalls &calls)
{
    s_cupsCalls = calls;
}
