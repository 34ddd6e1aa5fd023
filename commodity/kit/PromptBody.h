#ifndef PROMPTBODY_H
#define PROMPTBODY_H

#include <QString>

class QLabel;
class QWidget;

namespace PromptBody {
// The prompt icon beside a question label (property "title"); the label is returned.
enum IconAlign { IconUnaligned, IconLeftTop, IconScaledLeftTop };
QWidget *iconQuestion(QWidget *parent, const QString &question, IconAlign align, QLabel **label);
} // namespace PromptBody

#endif // PROMPTBODY_H
