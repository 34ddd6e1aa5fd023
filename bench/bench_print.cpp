// Printing 1000 waybills and 1000 delivery lists to a PDF through the print utility and the
// waybill canvas, against drawing the same texts with a bare QPainter on a QPdfWriter.
#include "bench/support/RatioReporter.h"

#include "trade/print/PrintRecords.h"
#include "trade/print/PrintViewUtils.h"
#include "trade/print/WaybillTempData.h"
#include "trade/print/WaybillTemplateWidget.h"

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

constexpr int kCount = 1000;

QString printDir()
{
    static const QString dir = [] {
        const QString path = QString::fromStdString(BenchSupport::scratchDir()) + "/prints";
        QDir().mkpath(path);
        qputenv("TORAVI_PRINT_DIR", path.toLocal8Bit());
        return path;
    }();
    return dir;
}

void clearPrints()
{
    QDir dir(printDir());
    for (const QString &name : dir.entryList({"*.pdf"}, QDir::Files))
        dir.remove(name);
}

DeliverCommonInfo_t record(int k)
{
    DeliverCommonInfo_t r;
    r.orderCode = QStringLiteral("B%1").arg(k, 8, 10, QLatin1Char('0'));
    r.saleTime = QStringLiteral("2026-12-01 10:%1:00").arg(k % 60, 2, 10, QLatin1Char('0'));
    r.receiverName = QStringLiteral("收件人%1").arg(k);
    r.receiverMobile = QStringLiteral("1390000%1").arg(k % 10000, 4, 10, QLatin1Char('0'));
    r.receiverAddress = QStringLiteral("江苏省南京市玄武区中山路%1号").arg(k);
    r.city = QStringLiteral("南京");
    r.senderName = QStringLiteral("王发货");
    r.senderMobile = QStringLiteral("13700000000");
    r.senderCompany = QStringLiteral("发货公司");
    r.senderAddress = QStringLiteral("江苏南京玄武仓库路1号");
    r.merchantName = QStringLiteral("示例店铺");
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
    static const QVector<DeliverCommonInfo_t> all = [] {
        QVector<DeliverCommonInfo_t> list;
        for (int k = 0; k < kCount; ++k)
            list.append(record(k));
        return list;
    }();
    return all;
}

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
            utility.printPageOut(group, k != 0);
        }
        utility.endPrint();
        state.PauseTiming();
        clearPrints();
        state.ResumeTiming();
    }
}

void delivery_raw(benchmark::State &state)
{
    for (auto _ : state) {
        QPdfWriter writer(printDir() + "/raw-delivery.pdf");
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(96);
        QPainter painter(&writer);
        for (int k = 0; k < kCount; ++k) {
            if (k != 0)
                writer.newPage();
            const DeliverCommonInfo_t &r = records().at(k);
            painter.setFont(font(34));
            painter.drawText(QRect(44, 90, 864, 96), Qt::AlignCenter, QStringLiteral("发货清单"));
            painter.setFont(font(14));
            painter.drawText(QRect(134, 204, 164, 20), Qt::AlignVCenter, r.orderCode);
            painter.drawText(QRect(388, 204, 160, 20), Qt::AlignVCenter, r.saleTime);
            painter.drawText(QRect(136, 262, 752, 24),
                             Qt::TextWordWrap,
                             r.receiverAddress + "，" + r.receiverName + "，" + r.receiverMobile);
            int y = 380;
            for (const DeliverCommonProduct_t &line : r.lines) {
                painter.drawText(QRect(64, y, 180, 40), 0, line.commodityCode);
                painter.drawText(QRect(256, y, 352, 40), 0, line.productName);
                painter.drawText(QRect(620, y, 88, 40), 0, line.saleNum);
                painter.drawText(QRect(720, y, 88, 40), 0, line.unitPrice);
                painter.drawText(QRect(820, y, 88, 40), 0, line.payAmount);
                y += 38;
            }
            painter.drawText(QRect(64, y + 60, 782, 24), 0, r.merchantName);
            painter.drawText(QRect(64, y + 84, 782, 24), 0, r.senderAddress);
        }
        painter.end();
    }
}

void waybill_ours(benchmark::State &state)
{
    printDir();
    WaybillTemplateWidget canvas(nullptr);
    for (auto _ : state) {
        canvas.onPrintStatus(PrintStart, QStringLiteral("ToraviPDF"), 0);
        for (int k = 0; k < kCount; ++k)
            canvas.getPrintFilePath(records().at(k));
        canvas.onPrintStatus(PrintEnd, QString(), -1);
        state.PauseTiming();
        clearPrints();
        state.ResumeTiming();
    }
}

void waybill_raw(benchmark::State &state)
{
    const waybillTemplateInfo tmpl
        = WaybillTempData::getInstance()->getWaybillTemplateList().templates.value(0);
    for (auto _ : state) {
        QPdfWriter writer(printDir() + "/raw-waybill.pdf");
        writer.setPageSize(QPageSize(QSizeF(tmpl.width, tmpl.height), QPageSize::Millimeter));
        writer.setResolution(96);
        QPainter painter(&writer);
        for (int k = 0; k < kCount; ++k) {
            if (k != 0)
                writer.newPage();
            const DeliverCommonInfo_t &r = records().at(k);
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
            for (int item = 0; item < 12 && item < tmpl.labels.size(); ++item) {
                const waybillLabelInfo &label = tmpl.labels.at(item);
                if (!label.isShow)
                    continue;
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

BENCHMARK(delivery_ours)->Name("delivery1000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(delivery_raw)->Name("delivery1000/raw")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(waybill_ours)->Name("waybill1000/ours")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(waybill_raw)->Name("waybill1000/raw")->Unit(benchmark::kMillisecond)->Iterations(3);

TORAVI_BENCH_MAIN()
