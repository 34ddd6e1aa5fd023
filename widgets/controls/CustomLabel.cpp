/*
 * Keeps the assigned text in m_text and changes only what the label displays. Entering with the
 * mouse shows the whole text as one link to the first URL found in it; leaving puts the stored
 * text back.
 */
#include "CustomLabel.h"

#include <QRegExp>
#include <QTextDocument>

CustomLabel::CustomLabel(QWidget *parent)
    : QLabel(parent)
{ }

void CustomLabel::settCurrentText(const QString &text)
{
    m_text = text;
    setText(text);
}

void CustomLabel::setInitialState()
{
    setText(m_text);
}

void CustomLabel::enterEvent(QEvent *)
{
    QRegExp pattern(QStringLiteral("((https|http)://)[A-Za-z0-9-_]+\\.[A-Za-z0-9-_%&?/.=]+"));
    if (pattern.indexIn(m_text) < 0)
        return;
    // The document strips any markup from the stored text; both parts are then escaped because
    // they are placed into new HTML.
    QTextDocument document;
    document.setHtml(m_text);
    setText(QStringLiteral("<a href=\"%1\"><style> a {text-decoration: none} </style><a "
                           "style='color:#ff7700;font:14px;font-family:Microsoft "
                           "YaHei;font-weight:bold'>%2")
                .arg(pattern.cap(0).toHtmlEscaped(), document.toPlainText().toHtmlEscaped()));
}

void CustomLabel::leaveEvent(QEvent *)
{
    setText(m_text);
}
