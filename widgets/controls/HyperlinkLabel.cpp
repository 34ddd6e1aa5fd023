/*
 * Recolours the label through its style sheet as the mouse enters and leaves, and emits clicked
 * with the shown text and the URL. m_link gates both the hover colour and the signal, so before a
 * non-empty URL is set the label behaves as plain text.
 */
#include "HyperlinkLabel.h"

HyperlinkLabel::HyperlinkLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::PointingHandCursor);
    setWordWrap(true);
    setNormal();
}

void HyperlinkLabel::setUrl(const QString &url)
{
    m_url = url;
    if (!url.isEmpty())
        m_link = true;
    else
        setCursor(Qt::ArrowCursor);
}

void HyperlinkLabel::setNormalColor(const QColor &color)
{
    m_normal = color;
    update();
}

void HyperlinkLabel::setTitle(bool title)
{
    m_title = title;
    if (title)
        setNormal();
}

void HyperlinkLabel::setNormal()
{
    setStyleSheet(QStringLiteral("color:%1;").arg(m_normal.name()));
    QFont f = font();
    // On Qt 5's weight scale 75 is bold and 50 is normal.
    f.setWeight(m_title ? 75 : 50);
    setFont(f);
}

void HyperlinkLabel::setHover()
{
    if (m_link)
        setStyleSheet(QStringLiteral("color:%1;").arg(m_hover.name()));
}

void HyperlinkLabel::enterEvent(QEvent *)
{
    setHover();
}

void HyperlinkLabel::leaveEvent(QEvent *)
{
    setNormal();
}

void HyperlinkLabel::mousePressEvent(QMouseEvent *)
{
    // Fires on the press, not the release, and for any mouse button.
    if (m_link)
        emit clicked(text(), m_url);
}
