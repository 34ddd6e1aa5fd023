#ifndef WAYBILLLAYOUT_H
#define WAYBILLLAYOUT_H

#include "WaybillTempData.h"

#include <QFont>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QFontMetrics;
class QPainter;
struct DeliverCommonInfo_t;

// One print item as it lands on the form: the canvas's preview and the printed page both draw
// exactly these.
struct WaybillItemPlacement
{
    int item = 0;
    QRect rect;
    int pixelSize = 14;
    // The record's text; painting breaks it into lines each narrower than wrapWidth.
    QString text;
    int wrapWidth = 0;
};

// Where the texts of one waybill go on its template's form. The canvas and the printer share it,
// so what the preview shows is what the paper gets.
class WaybillLayout
{
public:
    static constexpr int TextPixelSize = 14;
    static constexpr int CityPixelSize = 24;
    // The print item's text area is this much narrower than its label (the close button's edge).
    static constexpr int TextInset = 9;
    static const char *fontFamily();

    // The twelve printed texts of a record, in item order.
    static QStringList itemTexts(const DeliverCommonInfo_t &record);
    // The shown items 0 to 11 of the template with their texts and wrap widths, moved by the
    // offsets truncated toward zero to whole pixels.
    static QVector<WaybillItemPlacement>
    place(const waybillTemplateInfo &tmpl, const QStringList &texts, qreal offsetX, qreal offsetY);
    static QVector<WaybillItemPlacement> place(const waybillTemplateInfo &tmpl,
                                               const DeliverCommonInfo_t &record);
    // Breaks a text into lines each narrower than width; a line takes at least one character.
    static QString wrapText(const QString &text, const QFontMetrics &metrics, int width);
    static QFont itemFont(int pixelSize);
    // Draws the placements wrapped, left and top aligned, each clipped by its rectangle.
    static void paint(QPainter &painter, const QVector<WaybillItemPlacement> &items);
    // The template's paper: an exact millimetre page size.
    static QPageSize pageSize(const waybillTemplateInfo &tmpl);
};

#endif // WAYBILLLAYOUT_H
