#ifndef PRINTFIXTURE_H
#define PRINTFIXTURE_H

#include "trade/data/BusinessInfo_t.h"
#include "trade/kit/PrintRecords.h"

#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

class QAbstractItemModel;
class TradePrintOrderTipsWindow;

namespace PrintFixture {

// Points the virtual printer at a fresh folder of its own and gives the folder.
QString freshPrintDir(const QString &name);
QStringList pdfFiles(const QString &dir);
int pdfPageCount(const QString &file);
// The text of a printed PDF as pdftotext lays it out, lines as they stand on the page, with
// every run of blanks made one; empty when it could not be read.
QString pdfText(const QString &file);
// Whether a delivery list's text holds the buyer's message in the customer block, above the
// product's line, and the seller's remark in the merchant block, below it. Read by the values'
// places: the captions' glyphs are not always mapped back to text.
bool remarksInTheirBlocks(const QString &text,
                          const QString &buyer,
                          const QString &product,
                          const QString &seller);

DeliverCommonProduct_t line(const QString &code,
                            const QString &name,
                            const QString &quantity = QStringLiteral("1"),
                            const QString &price = QStringLiteral("10"));
DeliverCommonInfo_t record(const QString &orderCode, int lines = 1);
DeliverCommonInfoList_t group(const QList<DeliverCommonInfo_t> &records);
BusinessInfo_t sender(const QString &prop = QStringLiteral("2"));

// A paint device that keeps what is painted on it: each text with its page and its position
// on the page, and each line; page breaks go through nextPage().
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        int page;
        QPointF at; // baseline start in device units
        QString text;
    };
    struct Line
    {
        int page;
        QLineF line;
    };

    RecordingDevice();
    ~RecordingDevice() override;
    QPaintEngine *paintEngine() const override;
    void nextPage() { ++page; }

    QList<Text> texts;
    QList<Line> lines;
    int page = 0;

    QList<Text> textsOf(const QString &text) const;
    QList<Text> textsOn(int page) const;
    // Whether the texts of one baseline, in x order, hold text (a line may come in pieces).
    bool hasLine(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_engine;
};

// The dialog as the function bar opens it, with the standard orders of the order fixture.
TradePrintOrderTipsWindow *openDialog(bool waybill,
                                      const QStringList &codes,
                                      const QList<BusinessInfo_t> &senders = {sender()});
void choosePrinter(TradePrintOrderTipsWindow *dialog, const QString &name);
QAbstractItemModel *tableModel(TradePrintOrderTipsWindow *dialog);
QStringList column(TradePrintOrderTipsWindow *dialog, int column);
QString statusOf(TradePrintOrderTipsWindow *dialog, int row);
// Clicks the check box of a line row of the order table.
void clickLineBox(TradePrintOrderTipsWindow *dialog, int row);

// Runs action once, from the event loop, as soon as condition holds.
void whenTrue(const std::function<bool()> &condition, const std::function<void()> &action);

} // namespace PrintFixture

#endif // PRINTFIXTURE_H
