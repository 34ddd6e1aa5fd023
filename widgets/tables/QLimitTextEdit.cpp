#include "QLimitTextEdit.h"

#include <QLabel>
#include <QTextCursor>

QLimitTextEdit::QLimitTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_counter = new QLabel(this);
    m_counter->setFixedWidth(56);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setStyleSheet(QStringLiteral("QLabel{color:#2A2A2A;font-size:12px;}"));
    connect(this, &QTextEdit::textChanged, this, &QLimitTextEdit::onTextChanged);
}

QLimitTextEdit::~QLimitTextEdit() = default;

void QLimitTextEdit::setMaxlength(int length)
{
    m_maxLength = length;
}

void QLimitTextEdit::setLimitText(int count)
{
    m_counter->setText(QStringLiteral("<style> span{ color: #0066FF; }</style><span>%1</span>/%2")
                           .arg(count)
                           .arg(m_maxLength));
}

void QLimitTextEdit::updateLimitlabelPosition()
{
    // Its final height comes with its first show; place it by that one.
    m_counter->adjustSize();
    m_counter->move(width() - m_counter->width() - 6, qAbs(height() - m_counter->height() - 6));
}

void QLimitTextEdit::onTextChanged()
{
    if (m_maxLength <= 0 || m_trimming)
        return;
    const int length = toPlainText().length();
    if (length > m_maxLength) {
        // Cut the overflow in one edit: first what stands just before the cursor (the end of a
        // paste), then, when the cursor is too near the start, from the end of the text.
        m_trimming = true;
        QTextCursor cursor = textCursor();
        cursor.clearSelection();
        int overflow = length - m_maxLength;
        const int beforeCursor = qMin(overflow, cursor.position());
        cursor.beginEditBlock();
        if (beforeCursor > 0) {
            cursor.movePosition(
                QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, beforeCursor);
            cursor.removeSelectedText();
            overflow -= beforeCursor;
        }
        const int keepPosition = cursor.position();
        if (overflow > 0) {
            QTextCursor tail(document());
            tail.movePosition(QTextCursor::End);
            tail.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, overflow);
            tail.removeSelectedText();
        }
        cursor.endEditBlock();
        cursor.setPosition(qMin(keepPosition, document()->characterCount() - 1));
        setTextCursor(cursor);
        m_trimming = false;
    }
    setLimitText(toPlainText().length());
}

void QLimitTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    updateLimitlabelPosition();
}
