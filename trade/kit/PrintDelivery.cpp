/*
 * Passes on the printer names from PrinterAccess and holds one QPrinter, which printStart points
 * at a named printer and getPrintState reports on in the debug log.
 */
#include "PrintDelivery.h"

#include "platform/PrinterAccess.h"

#include <QDebug>
#include <QPrinter>

PrintDelivery::PrintDelivery(QObject *parent)
    : QObject(parent)
    , m_printer(std::make_unique<QPrinter>(QPrinter::PrinterResolution))
{ }

PrintDelivery::~PrintDelivery() = default;

QStringList PrintDelivery::getPrinterNames() const
{
    return PrinterAccess::printerNames();
}

void PrintDelivery::printPreviewDelivery() { }

bool PrintDelivery::printStart(const QString &fileName, const QString &printerName)
{
    qDebug() << "filename" << fileName;
    qDebug() << "printname" << printerName;
    // Both names must be given; otherwise the call fails and the printer keeps the name it had.
    if (fileName.isEmpty() || printerName.isEmpty())
        return false;
    m_printer->setPrinterName(printerName);
    return true;
}

bool PrintDelivery::printExpressStart(const QString &, const QString &)
{
    return true;
}

void PrintDelivery::getPrintState()
{
    qDebug() << "filename";
    qDebug() << "Ret" << int(m_printer->printerState());
}
