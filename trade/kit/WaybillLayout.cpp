#include "WaybillLayout.h"

#include "MeasuredText.h"
#include "PrintRecords.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QtGui/private/qtextengine_p.h>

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
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const waybillLabelInfo &label = tmpl.labels.at(i);
        if (!label.isShow)
            continue;
        WaybillItemPlacement item;
        item.item = i;
        item.rect = QRect(label.x + dx, label.y + dy, label.width, label.height);
        item.pixelSize = i == WaybillPrintedItemCount - 1 ? CityPixelSize : TextPixelSize;
        item.text = texts.value(i);
        item.wrapWidth = label.width - TextInset;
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
        // The whole text was measured too wide above.
        if (start > 0 && metrics.horizontalAdvance(text.mid(start, rest)) < width)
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

namespace {

// Whether the painter's font shapes text exactly as the metrics of measured do: the same font
// at the same resolution gives the same font engine. The painter's font lists the family it was
// given as its first family (QFont::resolve puts it there), which the font database tries first
// for either font.
bool shapesAsMeasured(const QPainter &painter, const QFont &measured)
{
    QFont listed = measured;
    listed.setFamilies({measured.family()});
    return painter.font() == listed
        && QFontMetrics(measured, painter.device()) == QFontMetrics(measured);
}

// Draws a text that needs no wrapping and no clipping from one layout, shaped once for both
// the wrap test and the drawing; drawText would shape it a second time. Gives false, having
// drawn nothing, for any other text.
bool drawUnwrappedLine(QPainter &painter, const WaybillItemPlacement &item)
{
    if (!MeasuredText::isPlainLine(item.text) || painter.layoutDirection() == Qt::RightToLeft)
        return false;
    // The layout that drawText makes for a text without wrap flags.
    QTextLayout layout(item.text, painter.font());
    layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    const bool single = line.isValid() && !layout.createLine().isValid();
    layout.endLayout();
    if (!single)
        return false;
    // The wrap test of wrapText: QFontMetrics::horizontalAdvance rounds this same width.
    if (qRound(layout.engine()->width(0, item.text.size())) >= item.wrapWidth)
        return false;
    // drawText clips a text that overflows its rectangle.
    const QRectF box(item.rect);
    if (!box.contains(
            QRectF(box.topLeft(), QSizeF(line.naturalTextWidth(), line.ascent() + line.descent()))))
        return false;
    if (painter.isActive() && painter.pen().style() != Qt::NoPen)
        line.draw(&painter, box.topLeft());
    return true;
}

} // namespace

void WaybillLayout::paint(QPainter &painter, const QVector<WaybillItemPlacement> &items)
{
    for (const WaybillItemPlacement &item : items) {
        QFont font = painter.font();
        font.setPixelSize(item.pixelSize);
        painter.setFont(font);
        // The wrap is measured in the item font's own metrics, whatever device is painted.
        const QFont measured = itemFont(item.pixelSize);
        if (shapesAsMeasured(painter, measured) && drawUnwrappedLine(painter, item))
            continue;
        const QString text = wrapText(item.text, QFontMetrics(measured), item.wrapWidth);
        // Clipped by its rectangle: lines beyond the item's height are not printed.
        painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignTop, text);
    }
}

QPageSize WaybillLayout::pageSize(const waybillTemplateInfo &tmpl)
{
    return QPageSize(QSizeF(tmpl.width, tmpl.height), QPageSize::Millimeter);
}
