/*
 * Builds a small widget with an icon to the left of a wrapping question text, and can hand out the
 * text's label so that the caller may change it later.
 */
#include "PromptBody.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

QWidget *
PromptBody::iconQuestion(QWidget *parent, const QString &question, IconAlign align, QLabel **label)
{
    auto *body = new QWidget(parent);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *icon = new QLabel(body);
    QPixmap picture(QStringLiteral(":/Resource/CommodityManagerWindow/prompt.png"));
    // Keeps the picture's proportions: one of 56 by 28 becomes 28 by 14, not a square.
    if (align == IconScaledLeftTop)
        picture = picture.scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    icon->setPixmap(picture);
    auto *text = new QLabel(question, body);
    text->setProperty("title", true);
    // Markup characters in the question are shown as typed.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    if (align == IconUnaligned)
        row->addWidget(icon);
    else
        row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(text, 1);
    column->addLayout(row);
    // A caller that does not need the label passes null.
    if (label)
        *label = text;
    return body;
}
