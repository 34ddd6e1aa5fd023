/*
 * Keeps a count label inside a line edit and switches the edit between a red and a grey style.
 * Each text change reaches onTextChanged, which refreshes the count and, while the "redborder"
 * property is set, takes the red mark off. Each resize places the label again.
 */
#include "QLimitEdit.h"

#include <QLabel>

QLimitEdit::QLimitEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_counter = new QLabel(this);
    m_counter->setFixedWidth(56);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setStyleSheet(QStringLiteral("QLabel{color:#BBBBBB;font-size:12px;}"));
    connect(this, &QLineEdit::textChanged, this, &QLimitEdit::onTextChanged);
}

QLimitEdit::~QLimitEdit() = default;

void QLimitEdit::setMaxlength(int length)
{
    // Stored first: setMaxLength cuts a text that is too long and so may call onTextChanged, whose
    // count must already show the new limit.
    m_maxLength = length;
    setMaxLength(length);
}

void QLimitEdit::setLimitText(int count)
{
    m_counter->setText(QStringLiteral("%1/%2").arg(count).arg(m_maxLength));
}

void QLimitEdit::setRedBorderVisible(bool on, bool redText)
{
    if (on) {
        setProperty("redborder", true);
        setStyleSheet(redText ? QStringLiteral("QLineEdit{border: 1px solid red;color:red;}")
                              : QStringLiteral("QLineEdit{border: 1px solid red;color:#666666;}"));
    } else {
        // Only the look changes here; onTextChanged clears the property itself.
        setStyleSheet(QStringLiteral("QLineEdit{border: 1px solid #DDDDDD;color:#666666;}"));
    }
}

void QLimitEdit::updateLimitlabelPosition()
{
    // Its final height comes with its first show; place it by that one.
    m_counter->adjustSize();
    // In an edit 200 wide and 30 high, a label 56 by 16 goes to x 138 (200 - 56 - 6) and y 7.
    m_counter->move(width() - m_counter->width() - 6, qAbs(height() - m_counter->height()) / 2);
}

void QLimitEdit::onTextChanged(const QString &text)
{
    setLimitText(text.length());
    if (property("redborder").toBool()) {
        setPlaceholderText(QString());
        setRedBorderVisible(false, true);
        setProperty("redborder", false);
    }
}

void QLimitEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    updateLimitlabelPosition();
}
