/*
 * Turns each click into keyClicked with the text stored by tranText.
 */
#include "StrButton.h"

StrButton::StrButton(QWidget *parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &StrButton::onClicked);
}

void StrButton::onClicked()
{
    emit keyClicked(m_text);
}
