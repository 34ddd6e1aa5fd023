/*
 * Draws delivery lists on paper or into preview pixmaps, steers print runs and keeps the print
 * settings of the account. A run goes through startPrePrint, then printPageOut for each group,
 * then endPrint or abortPrint. Delivery lists are drawn here with m_printer and m_painter, while
 * waybill runs are passed on as status notifications and need neither. Paper and preview share
 * drawShippingList, which gets a callback for changing pages. The settings functions at the end
 * open the same file and choose their keys by print type.
 */
#include "PrintViewUtils.h"

#include "app/CommonData.h"
#include "app/CommonMethod.h"
#include "app/ControlManagerClass.h"
#include "app/SettingKeys.h"
#include "platform/PrinterAccess.h"
#include "trade/kit/MeasuredText.h"
#include "trade/kit/PrintResources.h"

#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextOption>

namespace {

const QString kFontFamily = QStringLiteral("微软雅黑");
const QString kLogo = QStringLiteral(":/Resource/TradeManagerWindow/vesmor.png");
constexpr int kFrameWidth = 864;

QFont layoutFont(int pixels, bool bold = false)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    if (bold)
        font.setWeight(75);
    return font;
}

QTextOption boxOption()
{
    // Breaks between any two characters, so a long code without spaces still stays inside its
    // column.
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAnywhere);
    return option;
}

QString amountText(float value)
{
    return QString::number(double(value), 'f', 2);
}

// Joins the non-empty texts, each followed by sep, and drops the last character.
QString joinDropLast(const QStringList &texts, const QString &sep)
{
    // The texts "a", "" and "b" with "/" give "a/b/" and then "a/b". As one character is dropped,
    // sep must be one character long. If no text is left, chopping the empty string does nothing.
    QString joined;
    for (const QString &text : texts) {
        if (!text.isEmpty())
            joined += text + sep;
    }
    joined.chop(1);
    return joined;
}

double screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch are assumed, so the conversions below still give usable
    // sizes.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

PrintViewUtils::PrintViewUtils(PrintType_e type)
    : m_type(type)
{ }

PrintViewUtils::~PrintViewUtils()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    // The painter works on the printer, so it has to be ended and released before the printer
    // goes.
    m_painter.reset();
    m_printer.reset();
}

QSize PrintViewUtils::getDPimmTopixel(float widthMm, float heightMm)
{
    const double dpi = screenDpi();
    // An inch is 25.4 mm, hence the factor 10 / 254. The result is cut, not rounded: at 96 dpi,
    // 210 mm is 793.7 and becomes 793.
    return QSize(int(double(widthMm) * dpi * 10 / 254), int(double(heightMm) * dpi * 10 / 254));
}

double PrintViewUtils::getSignleDPimmTopixel(double mm)
{
    const float dpi = float(screenDpi());
    // Adding 0.5 before the cut rounds to the nearest pixel: 10 mm at 96 dpi is 37.8 and becomes
    // 38, where getDPimmTopixel would give 37.
    return int(mm * double(dpi) * 10 / 254 + 0.5);
}

bool PrintViewUtils::startPrePrint(const QString &printerName, int templateIndex)
{
    // In a delivery list run the queue is asked while there is no painter yet; later calls of that
    // run skip this. Waybill runs create no painter here, so each of their starts asks again.
    if (!m_painter) {
        // Qt's engine does not tell a refused job from a printed one: the queue is asked first.
        m_refusal.clear();
        m_queueHint.clear();
        // Cleared up front because endPrint reads the last job's refusal, which should belong to
        // this run.
        PrinterAccess::clearLastJob();
        if (!printerName.isEmpty()) {
            const PrintQueueState state = PrinterAccess::queueState(printerName);
            // A queue that refuses jobs ends the attempt with a text in m_refusal. One that is
            // merely stopped still takes jobs, so the run goes on and m_queueHint tells why
            // nothing comes out yet.
            if (!state.accepting) {
                m_refusal
                    = state.message.isEmpty() ? QStringLiteral("打印机不接受任务") : state.message;
                return false;
            }
            // The queue's own reason comes first: the cell may show only the start of it.
            if (state.stopped)
                m_queueHint = state.message.isEmpty()
                    ? QStringLiteral("打印机已暂停：任务已排队，打印机恢复后才会打印")
                    : QStringLiteral("打印机已暂停：%1（任务已排队，打印机恢复后才会打印）")
                          .arg(state.message);
        }
    }
    // Kept for endPrint, which needs the name again to close the job.
    m_printerName = printerName;
    // The receiver of the notification does the waybill printing; its answer becomes the result,
    // and no printer is created here.
    if (m_type == PrintWaybill)
        return ControlManagerClass::getInstance()->NotifyPrintStatus(
            PrintStart, printerName, templateIndex);
    if (!m_printer) {
        m_printer = PrinterAccess::createPrinter(printerName, QPrinter::ScreenResolution);
        if (!m_printer) {
            // Removed since the list was filled: said, not a bare failure.
            if (m_refusal.isEmpty() && !printerName.isEmpty())
                m_refusal = PrinterAccess::missingQueueText(printerName);
            return false;
        }
        // Name, page size and margins are set before the painter begins, because begin starts the
        // job with them.
        m_printer->setDocName(QStringLiteral("发货清单"));
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setFullPage(true);
        m_printer->setPrintRange(QPrinter::AllPages);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        m_printer->setPaperSource(QPrinter::Auto);
    }
    // A repeated call within a run keeps the job that is already open.
    if (m_painter)
        return true;
    m_painter = std::make_unique<QPainter>();
    const bool began = m_painter->begin(m_printer.get());
    if (began) {
        const QRect viewport = m_painter->viewport();
        // Maps the PageWidth by PageHeight drawing area onto the device's viewport, so
        // drawShippingList can use the same coordinates for paper and preview. A viewport twice
        // PageWidth wide gives a horizontal factor of 2.
        m_painter->scale(double(viewport.width()) / PageWidth,
                         double(viewport.height()) / PageHeight);
        m_painter->setRenderHint(QPainter::Antialiasing);
        m_painter->setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter->setRenderHint(QPainter::TextAntialiasing);
    }
    return began;
}

bool PrintViewUtils::printPageOut(const DeliverCommonInfoList_t &group, bool newPage)
{
    if (!m_printer || !m_painter || !m_painter->isActive() || group.positions.isEmpty())
        return false;
    if (m_printer->printerState() == QPrinter::Error)
        return false;
    // The break comes before the drawing and only once something has been drawn, so the first
    // group leaves no blank sheet ahead of it and the last none behind it.
    if (newPage && m_pageDrawn && !m_printer->newPage())
        return false;
    m_pageDrawn = true;
    drawShippingList(m_painter.get(), group, true, [this] { m_printer->newPage(); });
    // A printer that failed on one of the list's own pages did not get the whole list.
    return m_printer->printerState() != QPrinter::Error;
}

QString PrintViewUtils::endPrint()
{
    if (m_type == PrintWaybill) {
        ControlManagerClass::getInstance()->NotifyPrintStatus(PrintEnd, QString(), -1);
        return PrinterAccess::lastJobRefusal();
    }
    QString refused;
    if (m_painter && m_painter->isActive()) {
        // The job is closed before its refusal is read, since the answer is about the finished
        // job.
        PrinterAccess::endJob(*m_painter, m_printerName);
        refused = PrinterAccess::lastJobRefusal();
    }
    // The next run is a job of its own, on a fresh printer.
    m_painter.reset();
    m_printer.reset();
    m_pageDrawn = false;
    return refused;
}

void PrintViewUtils::abortPrint()
{
    if (m_type == PrintWaybill) {
        ControlManagerClass::getInstance()->NotifyPrintStatus(PrintAbort, QString(), -1);
        return;
    }
    if (!m_printer)
        return;
    // Aborting comes before ending the painter: QPainter::end on a running job would complete it
    // and hand it to the printer.
    if (m_printer->printerState() == QPrinter::Active)
        m_printer->abort();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QVector<QPixmap> PrintViewUtils::getShippingListPixmap(const DeliverCommonInfoList_t &group)
{
    QVector<QPixmap> pages;
    if (group.positions.isEmpty())
        return pages;
    QImage page(PageWidth, PageHeight, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Called when a page is full: stores a copy of the image, because the painter goes on drawing
    // into the original, and then blanks it for the next page.
    drawShippingList(&painter, group, false, [&] {
        pages.append(QPixmap::fromImage(page.copy()));
        painter.save();
        // The painter is still shifted to the content frame; without the reset the white would
        // miss a strip at the left and top, and the old page would show there.
        painter.resetTransform();
        painter.fillRect(page.rect(), Qt::white);
        painter.restore();
    });
    // Ended before the last page is converted, so that the drawing is complete and the image no
    // longer in use. That page has no break after it and is added here.
    painter.end();
    pages.append(QPixmap::fromImage(page));
    return pages;
}

// Works down the list section by section with a running y measured from the top of the content
// frame. Before most sections y is checked against a bottom limit of about 1166; a break finishes
// the page and the caller starts again at 0. The painter's font, pen and shift carry over to the
// new page, so they are not set again. The outer save and restore leave the caller's painter as it
// was.
void PrintViewUtils::drawShippingList(QPainter *p,
                                      const DeliverCommonInfoList_t &group,
                                      bool paper,
                                      const std::function<void()> &newPage)
{
    if (group.positions.isEmpty())
        return;
    // Holds pointers into group.records, which stays unchanged during the call. Positions outside
    // the records are skipped.
    QList<const DeliverCommonInfo_t *> listed;
    for (int position : group.positions) {
        if (position >= 0 && position < group.records.size())
            listed.append(&group.records.at(position));
    }
    if (listed.isEmpty())
        return;
    // Offsets, customer and merchant details come from the first listed order alone; order
    // numbers, messages, product lines and memos are gathered from all listed orders.
    const DeliverCommonInfo_t &first = *listed.first();

    const QColor black(QStringLiteral("#000"));
    const QColor titleColour = paper ? black : QColor(QStringLiteral("#333333"));
    const QColor blockColour = paper ? black : QColor(QStringLiteral("#666666"));
    const QColor tableColour = paper ? black : QColor(QStringLiteral("#333333"));
    const QPen linePen(paper ? QColor(Qt::black) : QColor(200, 200, 200), 1, Qt::SolidLine);
    const QTextOption option = boxOption();
    const int vcentre = Qt::AlignLeft | Qt::AlignVCenter;
    const int top = Qt::AlignLeft | Qt::AlignTop;

    auto pageBreak = [&](int bottom) {
        // The side borders of the page being left are drawn now, down to bottom; the closing
        // borders at the end cover only the last page. Callers reset their own y afterwards.
        drawDoubleVLine(p, kFrameWidth, bottom, paper);
        newPage();
    };
    auto setColour = [&](const QColor &colour) {
        p->setPen(QPen(colour));
    };
    // The pen is put back by hand: a save and restore per rule costs more than the rule.
    auto rule = [&](int x1, int y1, int x2, int y2) {
        const QPen kept = p->pen();
        p->setPen(linePen);
        p->drawLine(x1, y1, x2, y2);
        p->setPen(kept);
    };
    auto band = [&](int t, int height) {
        // Paper gets a line above and below the band, the preview a light filled box.
        if (paper) {
            rule(1, t, 863, t);
            rule(1, t + height, 863, t + height);
        } else {
            drawRectBack(p, QRect(1, t, 863, height));
        }
    };
    // Draws a measured text at (x, y) when it fits above limit, else on the next page; gives
    // the y it was drawn at and its height.
    auto measuredText = [&](const QString &text, int x, int &y, int width, int limit) {
        const MeasuredText measured(p, text, width, 24);
        const QSize size = measured.size();
        if (y + size.height() > limit) {
            pageBreak(y);
            y = 0;
        }
        // The box has the measured size, so a single line is drawn from the layout made for
        // measuring.
        measured.draw(p, QRectF(x, y, size.width(), size.height()), option);
        return size.height();
    };

    // 2. Content frame.
    const int frameX = 44 + int(first.offsetX);
    const int frameY = 90 + int(first.offsetY);
    p->save();
    p->translate(frameX, frameY);
    p->setPen(linePen);

    // 3. Title band.
    rule(0, 0, kFrameWidth, 0);
    // A ":/" path resolves only after its resource file has been registered, so this comes before
    // the picture is loaded. If the logo is missing, its area stays blank.
    PrintResources::ensureLoaded();
    const QPixmap logo(kLogo);
    if (!logo.isNull())
        p->drawPixmap(QRect(28, 28, 130, 40), logo);
    p->setFont(layoutFont(34));
    setColour(titleColour);
    p->drawText(QRect(0, 0, kFrameWidth, 96), Qt::AlignCenter, QStringLiteral("发货清单"));
    rule(0, 96, kFrameWidth, 96);

    // 4. Order block captions.
    p->setFont(layoutFont(14));
    setColour(blockColour);
    p->drawText(QRect(20, 114, 70, 20), vcentre, QStringLiteral("订单编号："));
    p->drawText(QRect(274, 114, 70, 20), vcentre, QStringLiteral("下单时间："));
    p->drawText(QRect(698, 114, 100, 20), vcentre, QStringLiteral("打印时间："));
    p->drawText(QRect(766, 114, 140, 20),
                vcentre,
                QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // 5. Order rows.
    int d = 96;
    // The first row starts at 96 + 18 = 114, level with the captions, and each row takes 26. The
    // 41st order is drawn with d at 1136; for the 42nd d is 1162, past 1140, so it opens the next
    // page.
    for (const DeliverCommonInfo_t *order : listed) {
        if (d > 1140) {
            pageBreak(d);
            d = 0;
        }
        p->drawText(QRect(90, d + 18, 164, 20), vcentre, order->orderCode);
        p->drawText(QRect(344, d + 18, 160, 20), vcentre, order->saleTime);
        d += 26;
    }
    // 6.
    rule(20, d + 30, 844, d + 30);

    // 7. Customer block.
    int y = d + 50;
    p->drawText(QRect(20, y, 72, 20), top, QStringLiteral("顾客信息："));
    QString customer = first.receiverAddress;
    // Empty parts are left out together with their comma, so an order without a landline ends with
    // the mobile number.
    for (const QString &part : {first.receiverName, first.receiverMobile, first.receiverTel}) {
        if (!part.isEmpty())
            customer += QStringLiteral("，") + part;
    }
    // measuredText takes y by reference and sets it to 0 on a page break. The addition relies on
    // the call being evaluated before y is read, which C++17 guarantees for compound assignment.
    y += measuredText(customer, 92, y, 752, 1166);
    p->drawText(QRect(20, y, 72, 20), top, QStringLiteral("顾客留言："));
    QStringList remarks;
    for (const DeliverCommonInfo_t *order : listed)
        remarks.append(order->buyerMessage);
    const int remarkHeight
        = measuredText(joinDropLast(remarks, QStringLiteral("/")), 92, y, 752, 1146);

    // 8. Table band and captions.
    int t = y + remarkHeight + 20;
    band(t, 40);
    setColour(tableColour);
    p->drawText(QRect(20, t, 56, 40), vcentre, QStringLiteral("商品编码"));
    p->drawText(QRect(212, t, 56, 40), vcentre, QStringLiteral("商品名称"));
    p->drawText(QRect(576, t, 28, 40), vcentre, QStringLiteral("数量"));
    p->drawText(QRect(676, t, 28, 40), vcentre, QStringLiteral("单价"));
    p->drawText(QRect(776, t, 28, 40), vcentre, QStringLiteral("小计"));
    if (t > 1128) {
        pageBreak(t);
        t = 0;
    }
    // Row texts are drawn 12 below y, so the first one starts at t + 50, ten pixels under the 40
    // pixel band.
    y = t + 38;

    // 9. Product rows.
    float orderTotal = 0, freightTotal = 0, paidTotal = 0, discountTotal = 0;
    for (const DeliverCommonInfo_t *order : listed) {
        for (const DeliverCommonProduct_t &line : order->lines) {
            if (!line.selected)
                continue;
            // A fraction is cut, so "2.7" counts as 2 in the subtotal, and a text that is not a
            // number counts as 0. The cells for quantity and price show the received texts
            // unchanged.
            const int quantity = int(line.saleNum.toDouble());
            const float price = line.unitPrice.toFloat();
            const float subtotal = price * float(quantity);
            const QString subtotalText = amountText(subtotal);
            // The five cells are measured before one of them is drawn, since the tallest sets the
            // row height and so decides about the page break. The widths match the boxes used for
            // drawing.
            const MeasuredText cells[] = {MeasuredText(p, line.commodityCode, 180, 38),
                                          MeasuredText(p, line.productName, 352, 38),
                                          MeasuredText(p, line.saleNum, 88, 38),
                                          MeasuredText(p, line.unitPrice, 88, 38),
                                          MeasuredText(p, subtotalText, 88, 38)};
            int h = 38;
            for (const MeasuredText &cell : cells)
                h = qMax(h, cell.size().height());
            if (y + h > 1166) {
                pageBreak(y);
                y = 0;
            }
            cells[0].draw(p, QRectF(20, y + 12, 180, 40), option);
            cells[1].draw(p, QRectF(212, y + 12, 352, 40), option);
            cells[2].draw(p, QRectF(576, y + 12, 88, 40), option);
            cells[3].draw(p, QRectF(676, y + 12, 88, 40), option);
            cells[4].draw(p, QRectF(776, y + 12, 88, 40), option);
            // A row of plain height advances by 38; a taller one gets ten pixels of space below
            // it, so a height of 57 advances by 67.
            y += h == 38 ? 38 : h + 10;
            const float freight = line.transportFee.toFloat();
            const float amount = line.payAmount.toFloat();
            orderTotal += subtotal;
            freightTotal += freight;
            paidTotal += amount;
            // What the buyer was spared: two pieces at 10.00 plus 5.00 freight, with 22.00 paid,
            // add 3.00 to the discount.
            discountTotal += subtotal + freight - amount;
        }
    }

    // 10. Totals band.
    if (y > 1154) {
        pageBreak(y);
        y = 0;
    }
    band(y + 12, 56);
    p->setFont(layoutFont(15));
    int u = y + 12;
    if (y + 68 > 1166) {
        pageBreak(y + 12);
        u = 0;
    }

    // 11. Totals, right to left.
    const int line = u + 18;
    auto amountBox = [&](float value, int rightOf, int gap, bool bold) {
        const QString text = amountText(value);
        const QFont kept = p->font();
        // Measured in the font it is drawn with: the bold paid amount is wider and would
        // wrap in a box measured at 15 pixels.
        if (bold)
            p->setFont(layoutFont(16, true));
        const MeasuredText measured(p, text, 108, 20);
        const QSize size = measured.size();
        // Amounts are placed by their right edge, so the measured width has to be known before x
        // is.
        const int x = rightOf - gap - size.width();
        measured.draw(p, QRectF(x, line, size.width(), size.height()), option);
        if (bold)
            p->setFont(kept);
        return size.width();
    };
    const int w1 = amountBox(paidTotal, 844, 0, true);
    // The caption is 75 wide and ends where the amount starts: a paid amount 60 wide runs from 784
    // to 844 and its caption from 709 to 784.
    const int cap1 = 769 - w1;
    p->drawText(QRect(cap1, line, 75, 20), top, QStringLiteral("实付金额："));
    const int w2 = amountBox(freightTotal, cap1, 28, false);
    // The 73 is the gap of 28 plus the caption width of 45. The two steps below use 103, which is
    // 28 plus 75. Changing a gap or a caption width means changing these sums too.
    const int cap2 = cap1 - 73 - w2;
    p->drawText(QRect(cap2, line, 45, 20), top, QStringLiteral("运费："));
    const int w3 = amountBox(discountTotal, cap2, 28, false);
    const int cap3 = cap2 - 103 - w3;
    p->drawText(QRect(cap3, line, 75, 20), top, QStringLiteral("优惠金额："));
    const int w4 = amountBox(orderTotal, cap3, 28, false);
    const int cap4 = cap3 - 103 - w4;
    p->drawText(QRect(cap4, line, 75, 20), top, QStringLiteral("订单总价："));

    // 12. Merchant block.
    p->setFont(layoutFont(14));
    setColour(blockColour);
    int m = u + 56;
    // The first merchant line sits at u + 76, so beyond 1090 it would start below 1166.
    if (u > 1090) {
        pageBreak(u + 56);
        m = 0;
    }
    y = m + 20;
    p->drawText(QRect(20, y, 42, 24), top, QStringLiteral("商家："));
    y += measuredText(first.merchantName, 62, y, 782, 1166);
    p->drawText(QRect(20, y, 42, 24), top, QStringLiteral("地址："));
    y += measuredText(first.senderAddress, 62, y, 782, 1166);
    p->drawText(QRect(20, y, 70, 24), top, QStringLiteral("联系电话："));
    // The landline leads on paper and the mobile number on screen; joinDropLast leaves out an
    // empty one.
    const QStringList phones = paper ? QStringList {first.senderTel, first.senderMobile}
                                     : QStringList {first.senderMobile, first.senderTel};
    y += measuredText(joinDropLast(phones, QStringLiteral("，")), 90, y, 754, 1166);
    p->drawText(QRect(20, y, 70, 24), top, QStringLiteral("商家备忘："));
    QStringList memos;
    for (const DeliverCommonInfo_t *order : listed)
        memos.append(order->sellerRemark);
    y += measuredText(joinDropLast(memos, QStringLiteral("/")), 90, y, 754, 1166);

    // 13. Closing borders.
    const int b = y + 20;
    // The sides start at 0 because the last page, like the others, begins at the top of the frame.
    rule(0, 0, 0, b);
    rule(kFrameWidth, 0, kFrameWidth, b);
    rule(0, b, kFrameWidth, b);

    // 14.
    p->restore();
}

QSize PrintViewUtils::getTextToRectSize(const QPainter *painter,
                                        const QString &text,
                                        int width,
                                        int minHeight)
{
    const QFontMetrics metrics(painter->font());
    // The height of 0 does not limit the result: boundingRect wraps at width and returns the space
    // the text needs, which may be taller than the given rectangle.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
    return QSize(bounds.width(), qMax(bounds.height(), minHeight));
}

void PrintViewUtils::drawDoubleVLine(QPainter *painter, int x, int bottom, bool dark)
{
    painter->save();
    painter->setPen(QPen(dark ? QColor(Qt::black) : QColor(200, 200, 200), 1, Qt::SolidLine));
    painter->drawLine(0, 0, 0, bottom);
    painter->drawLine(x, 0, x, bottom);
    painter->restore();
}

void PrintViewUtils::drawRectBack(QPainter *painter, const QRect &rect)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(250, 250, 252));
    painter->drawRect(rect);
    painter->restore();
}

QSize PrintViewUtils::getFontMetricsWidthorHeight(const QPainter *painter, const QString &text)
{
    const QFontMetrics metrics(painter->font());
    // The width is that of the text on one line, without wrapping, and the height is the font's,
    // whatever the text.
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

int PrintViewUtils::setColumnData(QPainter *painter,
                                  const QRect &rect,
                                  const QString &text,
                                  int minHeight)
{
    const QSize size = getTextToRectSize(painter, text, rect.width(), 38);
    painter->drawText(
        QRectF(rect.left(), rect.top(), rect.width(), size.height()), text, boxOption());
    return qMax(size.height(), minHeight);
}

// --- The print settings file ---

QString PrintViewUtils::settingsFilePath()
{
    const QString folder = CommonMethod::getInstance()->createCustomPath(
        {SettingKeys::folderOf(SettingKeys::File::TradePrint)},
        CommonData::getInstance()->getCurUserDir());
    return folder + QLatin1Char('/') + SettingKeys::nameOf(SettingKeys::File::TradePrint);
}

void PrintViewUtils::writeDefaultPrintInfo(PrintType_e type, const QString &printerName)
{
    SettingsFile settings(settingsFilePath());
    // Types other than PrintDeliveryList share the waybill key; readDefaultPrintInfo makes the
    // same choice and must stay in step.
    settings.setValue(type != PrintDeliveryList ? SettingKeys::Key::WaybillPrinter
                                                : SettingKeys::Key::DeliveryListPrinter,
                      printerName);
}

QString PrintViewUtils::readDefaultPrintInfo(PrintType_e type)
{
    const SettingsFile settings(settingsFilePath());
    return settings
        .value(type != PrintDeliveryList ? SettingKeys::Key::WaybillPrinter
                                         : SettingKeys::Key::DeliveryListPrinter)
        .toString();
}

void PrintViewUtils::writeDefaultOrderInfo(int index, const QString &name)
{
    SettingsFile settings(settingsFilePath());
    settings.setValue(SettingKeys::Key::WaybillTemplateName, name);
    settings.setValue(SettingKeys::Key::WaybillTemplateIndex, index);
}

QPair<int, QString> PrintViewUtils::readDefaultOrderInfo()
{
    const SettingsFile settings(settingsFilePath());
    // Before anything has been stored this gives index 0 and an empty name, so 0 alone does not
    // prove that a template was chosen.
    return {settings.value(SettingKeys::Key::WaybillTemplateIndex).toInt(),
            settings.value(SettingKeys::Key::WaybillTemplateName).toString()};
}

namespace {
struct OffsetKeys
{
    SettingKeys::Key left, up, across, down;
};

// Reading and writing both take their keys from here, which keeps the two sides matched for each
// print type.
OffsetKeys offsetKeys(PrintType_e type)
{
    using SettingKeys::Key;
    if (type != PrintDeliveryList)
        return {Key::WaybillOffsetLeft,
                Key::WaybillOffsetUp,
                Key::WaybillOffsetAcross,
                Key::WaybillOffsetDown};
    return {Key::DeliveryListOffsetLeft,
            Key::DeliveryListOffsetUp,
            Key::DeliveryListOffsetAcross,
            Key::DeliveryListOffsetDown};
}
} // namespace

void PrintViewUtils::writeDefaultOffsetInfo(PrintType_e type, const TradePrintOffset_t &offset)
{
    const OffsetKeys keys = offsetKeys(type);
    SettingsFile settings(settingsFilePath());
    settings.setValue(keys.left, offset.left);
    settings.setValue(keys.up, offset.up);
    // Stored in millimetres with the direction in the two flags, whereas drawShippingList expects
    // signed pixels in offsetX and offsetY; the values have to be converted in between.
    settings.setValue(keys.across, offset.lrOffset);
    settings.setValue(keys.down, offset.udOffset);
}

TradePrintOffset_t PrintViewUtils::readDefaultOffsetInfo(PrintType_e type)
{
    const OffsetKeys keys = offsetKeys(type);
    const SettingsFile settings(settingsFilePath());
    TradePrintOffset_t offset;
    // A missing key reads as false or 0, so an account without stored offsets gets no shift.
    offset.left = settings.value(keys.left).toBool();
    offset.up = settings.value(keys.up).toBool();
    offset.lrOffset = settings.value(keys.across).toFloat();
    offset.udOffset = settings.value(keys.down).toFloat();
    return offset;
}
