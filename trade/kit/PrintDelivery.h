/*
 * Declares a QObject that lists printers and owns a QPrinter for its whole lifetime.
 */
#ifndef PRINTDELIVERY_H
#define PRINTDELIVERY_H

#include <QObject>
#include <QStringList>

#include <memory>

class QPrinter;

// Gives the print dialogs the names of the installed printers.
class PrintDelivery : public QObject
{
    Q_OBJECT
public:
    explicit PrintDelivery(QObject *parent = nullptr);
    ~PrintDelivery() override;

    QStringList getPrinterNames() const;
    void printPreviewDelivery();
    bool printStart(const QString &fileName, const QString &printerName);
    bool printExpressStart(const QString &first, const QString &second);

public slots:
    void getPrintState();

private:
    // QPrinter is only forward declared here, so the destructor has to be defined in the .cpp,
    // where the type is complete and can be deleted.
    std::unique_ptr<QPrinter> m_printer;
};

#endif // PRINTDELIVERY_H
