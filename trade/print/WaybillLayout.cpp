#include "WaybillLayout.h"

#include "PrintRecords.h"

#include <QFontMetrics>
#include <QPainter>

const char *WaybillLayout::fontFamily()
{
    return "微软雅黑";
}

QStringList WaybillLayout::itemTexts(const DeliverCommonInfo_t &record)
{
    return {record.senderName,
            record.senderMobile,
            record.senderTel,
            record.senderCompany,
            record.senderAddress,
            record.senderZipCode,
            record.receiverName,
            record.receiverMobile,
            record.receiverTel,
            record.receiverAddress,
            record.receiverZipCode,
            record.city};
}

QVector<WaybillItemPlacement> WaybillLayout::place(const waybillTemplateInfo &tmpl,
                                                   const DeliverCommonInfo_t &record)
{
    return place(tmpl, itemTexts(record), record.offsetX, record.offsetY);
}

QVector<WaybillItemPlacement> WaybillLayout::place(const waybillTemplateInfo &tmpl,
                                                   const QStringList &texts,
                                                   qreal offsetX,
                                                   qreal offsetY)
{
    // Whole pixels, truncated toward zero: 2.9 moves by 2, -1.5 by -1.
    const int dx = int(offsetX);
    const int dy = int(offsetY);
    QVector<WaybillItemPlacement> items;
    const int count = qMin(int(tmpl.labels.size()), WaybillPrintedItemCount);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = tmpl.labels.at(i);
        if (!label.isShow)
            continue;
        WaybillItemPlacement item;
        item.item = i;
        item.rect = QRect(label.x + dx, label.y + dy, label.width, label.height);
        item.pixelSize = i == WaybillPrintedItemCount - 1 ? CityPixelSize : TextPixelSize;
        item.text = wrapText(
            texts.value(i), QFontMetrics(itemFont(item.pixelSize)), label.width - TextInset);
        items.append(item);
    }
    return items;
}

QString WaybillLayout::wrapText(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        // A line takes characters while it stays narrower than the width, and at least one.
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) >= width) {
            lines.append(line);
            line.clear();
        }
        line += c;
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

QFont WaybillLayout::itemFont(int pixelSize)
{
    QFont font(QString::fromUtf8(fontFamily()));
    font.setPixelSize(pixelSize);
    return font;
}

void WaybillLayout::paint(QPainter &painter, const QVector<WaybillItemPlacement> &items)
{
    for (const WaybillItemPlacement &item : items) {
        QFont font = painter.font();
        font.setPixelSize(item.pixelSize);
        painter.setFont(font);
        // Clipped by its rectangle: lines beyond the item's height are not printed.
        painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop, item.text);
    }
}

QPageSize WaybillLayout::pageSize(const waybillTemplateInfo &tmpl)
{
    return QPageSize(QSizeF(tmpl.width, tmpl.height), QPageSize::Millimeter);
}
