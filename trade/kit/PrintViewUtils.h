#ifndef PRINTVIEWUTILS_H
#define PRINTVIEWUTILS_H

#include "trade/kit/PrintRecords.h"

#include <QPair>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;

// The print utility of the print dialogs: draws delivery lists on an A4 printer and as preview
// pictures, forwards waybill runs to the waybill canvas through the signal hub, converts
// millimetres to screen pixels and keeps the print settings file.
class PrintViewUtils
{
public:
    explicit PrintViewUtils(PrintType_e type);
    ~PrintViewUtils();
    PrintViewUtils(const PrintViewUtils &) = delete;
    PrintViewUtils &operator=(const PrintViewUtils &) = delete;

    PrintType_e printType() const { return m_type; }

    static QSize getDPimmTopixel(float widthMm, float heightMm);
    static double getSignleDPimmTopixel(double mm);

    // False also when the queue refuses jobs; refusal() then says why.
    bool startPrePrint(const QString &printerName, int templateIndex);
    bool printPageOut(const DeliverCommonInfoList_t &group, bool newPage);
    // Ends the job; returns the print system's reason when it refused the job, else empty.
    QString endPrint();
    // Why the queue refused the run at its start; empty when it took it.
    QString refusal() const { return m_refusal; }
    // Set when the queue takes jobs but is stopped: the job waits there.
    QString queueHint() const { return m_queueHint; }
    void abortPrint();
    QVector<QPixmap> getShippingListPixmap(const DeliverCommonInfoList_t &group);

    // The delivery list of one group, laid out on the logical page of 952 x 1346 units.
    // newPage is called at every page break, after the side borders have been drawn; it
    // leaves the painter on a fresh page with its transform, font and pen kept.
    static void drawShippingList(QPainter *painter,
                                 const DeliverCommonInfoList_t &group,
                                 bool paper,
                                 const std::function<void()> &newPage);

    static QSize
    getTextToRectSize(const QPainter *painter, const QString &text, int width, int minHeight);
    static void drawDoubleVLine(QPainter *painter, int x, int bottom, bool dark);
    static void drawRectBack(QPainter *painter, const QRect &rect);
    static QSize getFontMetricsWidthorHeight(const QPainter *painter, const QString &text);
    static int
    setColumnData(QPainter *painter, const QRect &rect, const QString &text, int minHeight);

    // The print settings file "tradeprintinfo.ini" of the account.
    static void writeDefaultPrintInfo(PrintType_e type, const QString &printerName);
    static QString readDefaultPrintInfo(PrintType_e type);
    static void writeDefaultOrderInfo(int index, const QString &name);
    static QPair<int, QString> readDefaultOrderInfo();
    static void writeDefaultOffsetInfo(PrintType_e type, const TradePrintOffset_t &offset);
    static TradePrintOffset_t readDefaultOffsetInfo(PrintType_e type);
    static QString settingsFilePath();

    static constexpr int PageWidth = 952;
    static constexpr int PageHeight = 1346;

private:
    PrintType_e m_type;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    // A page is started for a group only once one has been drawn, so a run whose first
    // groups were skipped starts on the first page.
    bool m_pageDrawn = false;
    QString m_printerName;
    QString m_refusal;
    QString m_queueHint;
};

#endif // PRINTVIEWUTILS_H
