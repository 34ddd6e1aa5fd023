/*
 * Lays a text out once and keeps the layout when the text proves to be a single plain line, so
 * that draw can reuse it; otherwise getTextToRectSize supplies the size and drawText does the
 * drawing. The constructor decides which way a text goes, and a null m_layout is how draw learns
 * of the second way.
 */
#include "MeasuredText.h"

#include "PrintViewUtils.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

MeasuredText::MeasuredText(const QPainter *painter, const QString &text, int width, int minHeight)
    : m_text(text)
{
    if (isPlainLine(text)) {
        auto layout = std::make_unique<QTextLayout>(text, painter->font());
        layout->setCacheEnabled(true);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout->setTextOption(option);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) {
            // The width decides how much text this line takes, so it must be set before the second
            // createLine; an invalid second line then proves that the whole text fitted in one.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
        const bool single = line.isValid() && !layout->createLine().isValid();
        layout->endLayout();
        if (single) {
            // A natural width of 83.4 and a height of 14.3 with minHeight 24 give a size of 84 by
            // 24; draw compares its box with the unrounded values.
            m_natural = line.naturalTextWidth();
            m_height = line.ascent() + line.descent();
            m_size = QSize(int(std::ceil(m_natural)), qMax(int(std::ceil(m_height)), minHeight));
            m_layout = std::move(layout);
            return;
        }
    }
    m_size = PrintViewUtils::getTextToRectSize(painter, text, width, minHeight);
}

MeasuredText::~MeasuredText() = default;
MeasuredText::MeasuredText(MeasuredText &&) noexcept = default;

void MeasuredText::draw(QPainter *painter, const QRectF &box, const QTextOption &option) const
{
    // A box that does not hold the line wraps or clips it: Qt's own road.
    if (!m_layout || m_natural > box.width() || m_height > box.height()) {
        painter->drawText(box, m_text, option);
        return;
    }
    if (!painter->isActive() || painter->pen().style() == Qt::NoPen)
        return;
    // The option is not read here: the line sits at (0, 0) in its layout, so it lands left and top
    // aligned in the box.
    m_layout->lineAt(0).draw(painter, box.topLeft());
}

bool MeasuredText::isPlainLine(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\n' || u == '\r' || u == '\t' || u == 0x9c || u == QChar::LineSeparator
            || u == QChar::ParagraphSeparator)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
    }
    return true;
}
