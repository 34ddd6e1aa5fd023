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
    // Two sizes only: measured with one metrics object each, not one per item.
    const QFontMetrics textMetrics(itemFont(TextPixelSize));
    const QFontMetrics cityMetrics(itemFont(CityPixelSize));
    QVector<WaybillItemPlacement> items;
    const int count = qMin(int(tmpl.labels.size()), WaybillPrintedItemCount);
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = tmpl.labels.at(i);
        if (!label.isShow)
            continue;
        WaybillItemPlacement item;
        item.item = i;
        item.rect = QRect(label.x + dx, label.y + dy, label.width, label.height);
        const bool city = i == WaybillPrintedItemCount - 1;
        item.pixelSize = city ? CityPixelSize : TextPixelSize;
        item.text
            = wrapText(texts.value(i), city ? cityMetrics : textMetrics, label.width - TextInset);
        items.append(item);
    }
    return items;
}

QString WaybillLayout::wrapText(const QString &text, const QFontMetrics &metrics, int width)
{
    // A line takes characters while it stays narrower than the width, and at least one. A
    // text's advance never shrinks as characters are added, so the longest fitting start of
    // the rest is found by halving instead of measuring every longer start in turn.
    if (text.isEmpty() || metrics.horizontalAdvance(text) < width)
        return text;
    QStringList lines;
    int start = 0;
    while (start < text.size()) {
        const int rest = text.size() - start;
        int fits = 1;
        int tooLong = rest + 1;
        if (metrics.horizontalAdvance(text.mid(start, rest)) < width)
            fits = rest;
        else
            tooLong = rest;
        while (tooLong - fits > 1) {
            const int middle = (fits + tooLong) / 2;
            if (metrics.horizontalAdvance(text.mid(start, middle)) < width)
                fits = middle;
            else
                tooLong = middle;
        }
        lines.append(text.mid(start, fits));
        start += fits;
    }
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
