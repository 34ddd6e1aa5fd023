// Printing 1000 waybills and 1000 delivery lists to a PDF through the print utility and the
// waybill canvas, against drawing the same texts with a bare QPainter on a QPdfWriter.
#include "bench/support/RatioReporter.h"

#include "trade/kit/PrintRecords.h"
#include "trade/kit/PrintViewUtils.h"
#include "trade/kit/WaybillTempData.h"
#include "trade/kit/WaybillTemplateWidget.h"

#include <QDate>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>

namespace {

// Records per iteration on both sides, one page each. The times reported are for all 1000 pages,
// not for one.
constexpr int kCount = 1000;

QString printDir()
{
    // Runs once: makes the folder and names it in TORAVI_PRINT_DIR. The benchmarks of the print
    // utility and the canvas call printDir() before they create either, so the variable is set by
    // then.
    static const QString dir = [] {
        const QString path = QString::fromStdString(BenchSupport::scratchDir()) + "/prints";
        QDir().mkpath(path);
        qputenv("TORAVI_PRINT_DIR", path.toLocal8Bit());
        return path;
    }();
    return dir;
}

// Removes the PDFs of an iteration so that they do not pile up. The callers pause the clock around
// it.
void clearPrints()
{
    QDir dir(printDir());
    for (const QString &name : dir.entryList({"*.pdf"}, QDir::Files))
        dir.remove(name);
}

// Everything derives from k, so a record is the same in each run. Fields not set here, such as
// buyerMessage, sellerRemark and the postcodes, keep their defaults.
DeliverCommonInfo_t record(int k)
{
    DeliverCommonInfo_t r;
    r.orderCode = QStringLiteral("B%1").arg(k, 8, 10, QLatin1Char('0'));
    // The minute wraps at 60: record 75 is sold at 10:15.
    r.saleTime = QStringLiteral("2026-12-01 10:%1:00").arg(k % 60, 2, 10, QLatin1Char('0'));
    r.receiverName = QStringLiteral("收件人%1").arg(k);
    // Four padded digits complete an eleven-digit number: record 42 gets 13900000042.
    r.receiverMobile = QStringLiteral("1390000%1").arg(k % 10000, 4, 10, QLatin1Char('0'));
    r.receiverAddress = QStringLiteral("江苏省南京市玄武区中山路%1号").arg(k);
    r.city = QStringLiteral("南京");
    r.senderName = QStringLiteral("王发货");
    r.senderMobile = QStringLiteral("13700000000");
    r.senderCompany = QStringLiteral("发货公司");
    r.senderAddress = QStringLiteral("江苏南京玄武仓库路1号");
    r.merchantName = QStringLiteral("示例店铺");
    // Three lines of 2 x 12.50, each paid in full with no freight, so an order totals 75.00 and
    // its discount is 0.00.
    for (int i = 0; i < 3; ++i) {
        DeliverCommonProduct_t line;
        line.commodityCode = QStringLiteral("C%1-%2").arg(k).arg(i);
        line.productName = QStringLiteral("商品名称%1").arg(i);
        line.saleNum = QStringLiteral("2");
        line.unitPrice = QStringLiteral("12.50");
        line.transportFee = QStringLiteral("0");
        line.payAmount = QStringLiteral("25.00");
        r.lines.append(line);
    }
    return r;
}

const QVector<DeliverCommonInfo_t> &records()
{
    // Made at the first use and shared by all the benchmarks here, so both sides print identical
    // texts.
    static const QVector<DeliverCommonInfo_t> all = [] {
        QVector<DeliverCommonInfo_t> list;
        for (int k = 0; k < kCount; ++k)
            list.append(record(k));
        return list;
    }();
    return all;
}

// Sized in pixels, not points, to fit the fixed pixel boxes of the raw pages.
QFont font(int pixels)
{
    QFont f(QStringLiteral("微软雅黑"));
    f.setPixelSize(pixels);
    return f;
}

void delivery_ours(benchmark::State &state)
{
    printDir();
    for (auto _ : state) {
        PrintViewUtils utility(PrintDeliveryList);
        utility.startPrePrint(QStringLiteral("ToraviPDF"), -1);
        for (int k = 0; k < kCount; ++k) {
            DeliverCommonInfoList_t group;
            group.records = {records().at(k)};
            group.positions = {0};
            // The flag is false for the first record alone, just as delivery_raw() starts a new
            // page before each record but the first.
            utility.printPageOut(group, k != 0);
        }
        utility.endPrint();
        // Deleting the output is no part of printing, so the clock stands still for it.
        state.PauseTiming();
        clearPrints();
        state.ResumeTiming();
    }
}

// The same page as the delivery list of one order: logo, title, captions, rules, the order,
// customer, product and total rows and the merchant block, at the places the list puts them,
// with nothing measured.
void delivery_raw(benchmark::State &state)
{
    const QPixmap logo(QStringLiteral(":/Resource/TradeManagerWindow/vesmor.png"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const int top = Qt::AlignLeft | Qt::AlignTop;
    const int vcentre = Qt::AlignLeft | Qt::AlignVCenter;
    // Breaks between any two characters, so a long text without spaces still wraps inside its box.
    const int wrap = top | Qt::TextWrapAnywhere;
    const QPen rulePen(Qt::black, 1, Qt::SolidLine);
    for (auto _ : state) {
        QPdfWriter writer(printDir() + "/raw-delivery.pdf");
        writer.setPageSize(QPageSize(QPageSize::A4));
        // One painter unit is now a 96th of an inch, the scale that all the coordinates below are
        // written in. Page size and resolution are set before the painter starts on the writer.
        writer.setResolution(96);
        QPainter painter(&writer);
        // Leaves its own pen in the painter, which is why the text after a rule sets the pen
        // again.
        auto rule = [&](int x1, int y1, int x2, int y2) {
            painter.setPen(rulePen);
            painter.drawLine(x1, y1, x2, y2);
        };
        for (int k = 0; k < kCount; ++k) {
            // The writer opens with a page in place, so the first record must not ask for one or
            // the file would start with a blank page.
            if (k != 0)
                writer.newPage();
            const DeliverCommonInfo_t &r = records().at(k);
            // Paired with the restore at the end of the page. Without the pair the shift by 44 and
            // 90 would add up from page to page.
            painter.save();
            painter.translate(44, 90);
            rule(0, 0, 864, 0);
            // A logo that did not load is left out, and the rest of the page keeps its place.
            if (!logo.isNull())
                painter.drawPixmap(QRect(28, 28, 130, 40), logo);
            painter.setFont(font(34));
            painter.setPen(Qt::black);
            painter.drawText(QRect(0, 0, 864, 96), Qt::AlignCenter, QStringLiteral("发货清单"));
            rule(0, 96, 864, 96);
            painter.setFont(font(14));
            painter.setPen(Qt::black);
            painter.drawText(QRect(20, 114, 70, 20), vcentre, QStringLiteral("订单编号："));
            painter.drawText(QRect(274, 114, 70, 20), vcentre, QStringLiteral("下单时间："));
            painter.drawText(QRect(698, 114, 100, 20), vcentre, QStringLiteral("打印时间："));
            painter.drawText(QRect(766, 114, 140, 20), vcentre, today);
            painter.drawText(QRect(90, 114, 164, 20), vcentre, r.orderCode);
            painter.drawText(QRect(344, 114, 160, 20), vcentre, r.saleTime);
            rule(20, 152, 844, 152);
            painter.setPen(Qt::black);
            painter.drawText(QRect(20, 172, 72, 20), top, QStringLiteral("顾客信息："));
            painter.drawText(QRect(92, 172, 752, 24),
                             wrap,
                             r.receiverAddress + "，" + r.receiverName + "，" + r.receiverMobile);
            painter.drawText(QRect(20, 196, 72, 20), top, QStringLiteral("顾客留言："));
            painter.drawText(QRect(92, 196, 752, 24), wrap, r.buyerMessage);
            rule(1, 240, 863, 240);
            rule(1, 280, 863, 280);
            painter.setPen(Qt::black);
            painter.drawText(QRect(20, 240, 56, 40), vcentre, QStringLiteral("商品编码"));
            painter.drawText(QRect(212, 240, 56, 40), vcentre, QStringLiteral("商品名称"));
            painter.drawText(QRect(576, 240, 28, 40), vcentre, QStringLiteral("数量"));
            painter.drawText(QRect(676, 240, 28, 40), vcentre, QStringLiteral("单价"));
            painter.drawText(QRect(776, 240, 28, 40), vcentre, QStringLiteral("小计"));
            // Row text is drawn 12 below y, so the first row starts at 290, ten under the rule at
            // 280. Each line moves y on by 38; after three lines it is 392.
            int y = 278;
            double total = 0, freight = 0, paid = 0;
            for (const DeliverCommonProduct_t &line : r.lines) {
                // Worked out from the texts: 12.50 x 2 gives 25.00. A text that is no number
                // counts as 0.
                const double subtotal = line.unitPrice.toDouble() * line.saleNum.toInt();
                painter.drawText(QRect(20, y + 12, 180, 40), wrap, line.commodityCode);
                painter.drawText(QRect(212, y + 12, 352, 40), wrap, line.productName);
                painter.drawText(QRect(576, y + 12, 88, 40), wrap, line.saleNum);
                painter.drawText(QRect(676, y + 12, 88, 40), wrap, line.unitPrice);
                painter.drawText(
                    QRect(776, y + 12, 88, 40), wrap, QString::number(subtotal, 'f', 2));
                total += subtotal;
                freight += line.transportFee.toDouble();
                paid += line.payAmount.toDouble();
                y += 38;
            }
            rule(1, y + 12, 863, y + 12);
            rule(1, y + 68, 863, y + 68);
            painter.setPen(Qt::black);
            // From here the positions follow the number of lines. With three lines the rules lie
            // at 404 and 460, the totals at 422 and the merchant block at 480.
            const int u = y + 12;
            const int row = u + 18;
            painter.setFont(font(16));
            painter.drawText(QRect(790, row, 54, 20), wrap, QString::number(paid, 'f', 2));
            painter.setFont(font(15));
            painter.drawText(QRect(715, row, 75, 20), top, QStringLiteral("实付金额："));
            painter.drawText(QRect(600, row, 40, 20), wrap, QString::number(freight, 'f', 2));
            painter.drawText(QRect(670, row, 45, 20), top, QStringLiteral("运费："));
            // The discount is what the goods and the freight cost beyond the sum paid: 75 + 0 - 75
            // prints 0.00.
            painter.drawText(
                QRect(500, row, 40, 20), wrap, QString::number(total + freight - paid, 'f', 2));
            painter.drawText(QRect(570, row, 75, 20), top, QStringLiteral("优惠金额："));
            painter.drawText(QRect(400, row, 50, 20), wrap, QString::number(total, 'f', 2));
            painter.drawText(QRect(450, row, 75, 20), top, QStringLiteral("订单总价："));
            painter.setFont(font(14));
            y = u + 76;
            painter.drawText(QRect(20, y, 42, 24), top, QStringLiteral("商家："));
            painter.drawText(QRect(62, y, 782, 24), wrap, r.merchantName);
            painter.drawText(QRect(20, y + 24, 42, 24), top, QStringLiteral("地址："));
            painter.drawText(QRect(62, y + 24, 782, 24), wrap, r.senderAddress);
            painter.drawText(QRect(20, y + 48, 70, 24), top, QStringLiteral("联系电话："));
            painter.drawText(QRect(90, y + 48, 754, 24), wrap, r.senderMobile);
            painter.drawText(QRect(20, y + 72, 70, 24), top, QStringLiteral("商家备忘："));
            painter.drawText(QRect(90, y + 72, 754, 24), wrap, r.sellerRemark);
            // The sides and the bottom of the frame come last because its height depends on the
            // number of lines: for three lines b is 480 + 116 = 596.
            const int b = y + 116;
            rule(0, 0, 0, b);
            rule(864, 0, 864, b);
            rule(0, b, 864, b);
            painter.restore();
        }
        // Finishes the PDF while the clock still runs, so that writing out the document counts as
        // part of the job.
        painter.end();
    }
}

void waybill_ours(benchmark::State &state)
{
    printDir();
    // One canvas serves all the iterations, so its construction is not timed.
    WaybillTemplateWidget canvas(nullptr);
    for (auto _ : state) {
        // Each iteration is one print job: the start status, one call per record, then the end
        // status. The value that getPrintFilePath() returns is not used.
        canvas.onPrintStatus(PrintStart, QStringLiteral("ToraviPDF"), 0);
        for (int k = 0; k < kCount; ++k)
            canvas.getPrintFilePath(records().at(k));
        canvas.onPrintStatus(PrintEnd, QString(), -1);
        state.PauseTiming();
        clearPrints();
        state.ResumeTiming();
    }
}

// The same page as the waybill of one order: the template's shown print items with the order's
// texts, in blue, each in its box; every text here fits its item on one line.
void waybill_raw(benchmark::State &state)
{
    // Looked up once, before the loop, so the raw side is timed for drawing alone.
    const waybillTemplateInfo tmpl
        = WaybillTempData::getInstance()->getWaybillTemplateList().templates.value(0);
    for (auto _ : state) {
        QPdfWriter writer(printDir() + "/raw-waybill.pdf");
        // The template gives its size in millimetres, so the page is as large as the waybill form.
        writer.setPageSize(QPageSize(QSizeF(tmpl.width, tmpl.height), QPageSize::Millimeter));
        writer.setResolution(96);
        QPainter painter(&writer);
        // Set once for the whole document: nothing in the loop changes the pen, and a new page
        // keeps it.
        painter.setPen(QColor(QStringLiteral("#0000FF")));
        for (int k = 0; k < kCount; ++k) {
            if (k != 0)
                writer.newPage();
            const DeliverCommonInfo_t &r = records().at(k);
            // The position in this list ties a text to the template label of the same index, so
            // the order must follow the template's labels. The city is last, at 11.
            const QStringList texts {r.senderName,
                                     r.senderMobile,
                                     r.senderTel,
                                     r.senderCompany,
                                     r.senderAddress,
                                     r.senderZipCode,
                                     r.receiverName,
                                     r.receiverMobile,
                                     r.receiverTel,
                                     r.receiverAddress,
                                     r.receiverZipCode,
                                     r.city};
            // Stops at the shorter of the two lists, so a template with fewer than 12 labels is
            // not read past its end and further labels are ignored.
            for (int item = 0; item < 12 && item < tmpl.labels.size(); ++item) {
                const waybillLabelInfo &label = tmpl.labels.at(item);
                // A hidden label is skipped but still uses up its index, which keeps the texts
                // after it on their own labels.
                if (!label.isShow)
                    continue;
                // The city is printed larger than the rest, 24 pixels against 14.
                painter.setFont(font(item == 11 ? 24 : 14));
                painter.drawText(QRect(label.x, label.y, label.width, label.height),
                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                                 texts.at(item));
            }
        }
        painter.end();
    }
}

} // namespace

// Three fixed iterations for each case here, so either side prints 3000 pages.
BENCHMARK(delivery_ours)->Name("delivery1000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(delivery_raw)->Name("delivery1000/raw")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(waybill_ours)->Name("waybill1000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(waybill_raw)->Name("waybill1000/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

TORAVI_BENCH_MAIN()
