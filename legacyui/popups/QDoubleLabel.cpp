/*
 * Lays out a key label and a value label in one row and sizes the row to the value's text. Line
 * breaks are computed here from font metrics instead of by the label, so the number of lines is
 * known when the height is set. The order of calls matters: setValueLabelWidth must come before
 * setContentValue, because a later width does not break the text again.
 */
#include "legacyui/popups/QDoubleLabel.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

QDoubleLabel::QDoubleLabel(QWidget *parent)
    : QWidget(parent)
    , m_keyLabel(new QLabel(this))
    , m_valueLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("QDoubleLabel"));
    resize(261, 16);
    setMinimumHeight(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral(
        "QLabel\n{\nfont-family: Microsoft YaHei;\nfont-size: 12px;\ncolor:#666666\n}\n\n"));

    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_keyLabel->setObjectName(QStringLiteral("keyLabel"));
    m_keyLabel->setMinimumHeight(16);
    m_keyLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Server texts: never rich text.
    m_keyLabel->setTextFormat(Qt::PlainText);

    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    m_valueLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_valueLabel->setMinimumHeight(16);
    m_valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_valueLabel->setWordWrap(false);
    m_valueLabel->setMargin(0);
    m_valueLabel->setScaledContents(false);
    m_valueLabel->setTextFormat(Qt::PlainText);

    layout->addWidget(m_keyLabel);
    layout->addWidget(m_valueLabel);
}

void QDoubleLabel::hideTitleLabel()
{
    // A hidden widget takes no room in the layout, so the value gets the whole row.
    m_keyLabel->hide();
}

void QDoubleLabel::setTitleValue(const QString &text)
{
    m_keyLabel->setText(text);
    adjustSize();
}

void QDoubleLabel::setValueLabelWordWrap(bool on)
{
    m_valueLabel->setWordWrap(on);
}

void QDoubleLabel::setValueLabelWidth(int width)
{
    m_valueWidth = width;
}

void QDoubleLabel::setContentValue(const QString &text)
{
    // The text's own line breaks are kept and each part is broken further by width. Empty lines at
    // the start disappear, because joined is still empty when the next part arrives.
    QString joined;
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (const QString &part : parts) {
        const QString broken = transFormData(part);
        if (joined.isEmpty())
            joined = broken;
        else
            joined += QLatin1Char('\n') + broken;
    }
    const int lines = joined.split(QLatin1Char('\n')).size();
    const int h = m_valueLabel->height();
    // With a label height of 16, one line gives 16 and three lines give 3 * 16 + 7 = 55.
    setFixedHeight(lines == 1 ? h : lines * h + 7);
    m_valueLabel->setText(joined);
}

QString QDoubleLabel::transFormData(const QString &line) const
{
    // Without a width there is nothing to break at.
    if (m_valueWidth <= 0)
        return line;
    const QFontMetrics metrics(m_valueLabel->font());
    QString result;
    int pos = 0;
    while (pos < line.size()) {
        // Every piece takes at least one character, even one wider than the width, so the
        // loop always ends.
        QString piece = line.mid(pos, 1);
        ++pos;
        // A piece grows while its width stays strictly below the limit. With characters 10 pixels
        // wide and a limit of 35, "abcdefg" becomes "abc", "def" and "g"; with a limit of 30 the
        // pieces hold two characters.
        while (pos < line.size()
               && metrics.horizontalAdvance(piece + line.at(pos)) < m_valueWidth) {
            piece += line.at(pos);
            ++pos;
        }
        if (!result.isEmpty())
            result += QLatin1Char('\n');
        result += piece;
    }
    return result;
}
